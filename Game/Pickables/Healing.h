#pragma once
// Healing (kind 8, "healing", "ultra"): 50 health plus 20 per upgrade level, never above the
// maximum; a gain shows at the life counter.
#include "Game/Pickables/UltraPickable.h"

namespace game {

class Healing : public UltraPickable {
public:
    static constexpr int kKind = 8;
    using UltraPickable::UltraPickable;
    static bool Register();
    // The health gained at the last collection.
    int GetAmount() const { return m_amount; }

protected:
    void OnCollected() override;

private:
    int m_amount = 0;
};

}  // namespace game
