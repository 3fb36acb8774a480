#pragma once
// The "barrel" obstacle: a static obstacle that always shows its own variant of the table.
#include "Game/Obstacles/StaticObstacle.h"

namespace game {

class Barrel : public StaticObstacle {
public:
    static constexpr int kKindId = 5;
    using StaticObstacle::StaticObstacle;
    static int Register();
};

}  // namespace game
