#pragma once
// Extra score (kind 7, "extrascore", "ultra"): 200 bonus points plus 50 per upgrade level.
#include "Game/Pickables/UltraPickable.h"

namespace game {

class ExtraScore : public UltraPickable {
public:
    static constexpr int kKind = 7;
    using UltraPickable::UltraPickable;
    static bool Register();
    int GetAmount() const { return m_amount; }

protected:
    void OnCollected() override;

private:
    int m_amount = 0;
};

}  // namespace game
