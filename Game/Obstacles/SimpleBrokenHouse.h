#pragma once
// The ruined house of cave and swamp levels: one row of plain wall pieces five tiles high between
// a wall start and a wall end, at most two doors, and every second piece a bare wall.
#include <vector>

#include "Game/Obstacles/BrokenHouseBase.h"

namespace game {

class SimpleBrokenHouse : public BrokenHouseBase {
public:
    static constexpr int kKindId = 20;

    using BrokenHouseBase::BrokenHouseBase;
    static int Register();

    bool init() override;

    static std::vector<LayoutVariant>& Variants();

protected:
    const char* DoorMark() const override { return "dors"; }
};

}  // namespace game
