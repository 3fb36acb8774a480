#pragma once
// The "statue" obstacle: a static obstacle that always shows its own variant of the table.
#include "Game/Obstacles/StaticObstacle.h"

namespace game {

class Statue : public StaticObstacle {
public:
    static constexpr int kKindId = 4;
    using StaticObstacle::StaticObstacle;
    static int Register();
};

}  // namespace game
