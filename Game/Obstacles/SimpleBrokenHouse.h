#pragma once
// The ruined house of cave and swamp levels: one row of plain wall pieces five tiles high between
// a wall start and a wall end, at most two doors, and every second piece a bare wall.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class SimpleBrokenHouse : public ComplexObstacle {
public:
    static constexpr int kKindId = 20;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    static std::vector<LayoutVariant>& Variants();

protected:
    // Refuses a door too close to the last one or beyond the second, and makes every second solid
    // piece the bare wall.
    engine::CCSprite* CreatePartSprite(const Part& part, const SpriteOption& option, const engine::CCPoint& grid) override;

private:
    int m_doors = 0;
    int m_lastDoorColumn = 0;
    int m_solidCells = 0;
    int m_column = 0;
};

}  // namespace game
