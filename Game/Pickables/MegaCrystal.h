#pragma once
// The mega crystal (kind 5, "megacrystal", "mega", "ultra"): 100 crystals plus 20 per upgrade level,
// counted as picked and shown at the crystal counter.
#include "Game/Pickables/UltraPickable.h"

namespace game {

class MegaCrystal : public UltraPickable {
public:
    static constexpr int kKind = 5;
    using UltraPickable::UltraPickable;
    static bool Register();
    int GetAmount() const { return m_amount; }

protected:
    void OnCollected() override;

private:
    int m_amount = 0;
};

}  // namespace game
