#pragma once
// The ruined house of forest, city and swamp levels: one row of wall pieces five tiles high, a
// corner at the left and a broken wall at the right, with windows, at most two doors, dark gaps
// between the solid pieces and roof trusses over its left half. The layout is made once per level
// with the level's tint.
#include <vector>

#include "Game/Obstacles/BrokenHouseBase.h"

namespace game {

class BrokenHouse : public BrokenHouseBase {
public:
    static constexpr int kKindId = 7;

    using BrokenHouseBase::BrokenHouseBase;
    static int Register();

    bool init() override;

    // The level's two house layouts (empty until the level's first house).
    static std::vector<LayoutVariant>& Variants();

protected:
    const char* DoorMark() const override { return "door"; }
    // Trusses only over the left half; those over the first wall piece carry the floor planks.
    engine::CCSprite* CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) override;

private:
    void BuildVariants(std::vector<LayoutVariant>& variants);
};

}  // namespace game
