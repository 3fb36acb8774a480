#pragma once
// The ruined house of forest, city and swamp levels: one row of wall pieces five tiles high, a
// corner at the left and a broken wall at the right, with windows, at most two doors, dark gaps
// between the solid pieces and roof trusses over its left half. The layout is made once per level
// with the level's tint.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class BrokenHouse : public ComplexObstacle {
public:
    static constexpr int kKindId = 7;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The level's two house layouts (empty until the level's first house).
    static std::vector<LayoutVariant>& Variants();

protected:
    // Refuses a door too close to the last one or beyond the second, and turns every second solid
    // piece into a gap.
    engine::CCSprite* CreatePartSprite(const Part& part, const SpriteOption& option, const engine::CCPoint& grid) override;
    // Trusses only over the left half; those over the first wall piece carry the floor planks.
    engine::CCSprite* CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) override;

private:
    void BuildVariants(std::vector<LayoutVariant>& variants);

    int m_doors = 0;
    int m_lastDoorColumn = 0;
    int m_solidCells = 0;
    int m_column = 0;
};

}  // namespace game
