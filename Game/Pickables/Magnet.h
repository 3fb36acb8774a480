#pragma once
// The magnet (kind 6, "magnet", "ultra"): for a while every crystal closer than 200 design points
// to the hero's torso and not behind it flies to him. One timer for the program, shared with the
// start-with-magnet boost; the level resets it at load and steps it every fixed step; the HUD shows
// its duration and what remains.
#include "Game/Pickables/UltraPickable.h"

namespace game {

class Magnet : public UltraPickable {
public:
    static constexpr int kKind = 6;
    static constexpr float kRange = 200.0f;  // design points

    using UltraPickable::UltraPickable;
    static bool Register();

    // 15 s plus 3 per upgrade level, doubled in adventure (seconds).
    static float GetDuration();
    static float GetRemaining();
    static void Reset();
    // One step: pulls while time remains, then runs the delayed start.
    // (Named apart from the object's own Update, which it cannot share a signature with.)
    static void UpdateTimer(float dt);
    // Fills the timer once `seconds` have passed (a later call replaces the wait).
    static void StartDelayed(float seconds);

protected:
    void OnCollected() override;
};

}  // namespace game
