#pragma once
// Immortality (kind 9, "immortality", "ultra"): for a while the hero takes no damage. One timer for
// the program, shared with the start-immortal boost; each step it sets the run's hero-immortal flag,
// which it alone writes. The level resets it at load and steps it right after the magnet.
#include "Game/Pickables/UltraPickable.h"

namespace game {

class Immortality : public UltraPickable {
public:
    static constexpr int kKind = 9;

    using UltraPickable::UltraPickable;
    static bool Register();

    // 15 s plus 3 per upgrade level, doubled in adventure (seconds).
    static float GetDuration();
    static float GetRemaining();
    static void Reset();
    // One step: the flag of this step is whether time remained at its start.
    // (Named apart from the object's own Update, which it cannot share a signature with.)
    static void UpdateTimer(float dt);
    static void StartDelayed(float seconds);

protected:
    void OnCollected() override;
};

}  // namespace game
