#pragma once
// What the two ruined houses share: a row of wall pieces five tiles high with at most two doors,
// none in the column right after another, and every second solid piece shown as the wall's last
// option (a dark gap or a bare wall). Each house brings its layouts and names its door pictures.
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class BrokenHouseBase : public ComplexObstacle {
public:
    using ComplexObstacle::ComplexObstacle;

protected:
    // The text every door picture of the house's layouts holds in its frame name.
    virtual const char* DoorMark() const = 0;
    // Lays the house out from its layouts over the context's width, with its body; false when no
    // layout fits.
    bool LayOut(const std::vector<LayoutVariant>& variants);
    // Refuses a door too close to the last one or beyond the second, and shows every second solid
    // piece as the wall's last option.
    engine::CCSprite* CreatePartSprite(const Part& part, const SpriteOption& option, const engine::CCPoint& grid) override;
    // The column (tiles) of the piece being made.
    int GetColumn() const { return m_column; }

private:
    int m_doors = 0;
    int m_lastDoorColumn = 0;
    int m_solidCells = 0;
    int m_column = 0;
};

}  // namespace game
