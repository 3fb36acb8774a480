#pragma once
// The "dragonhead" obstacle: a static obstacle that always shows the dragon skull.
#include "Game/Obstacles/StaticObstacle.h"

namespace game {

class DragonHead : public StaticObstacle {
public:
    static constexpr int kKindId = 6;
    using StaticObstacle::StaticObstacle;
    static int Register();
};

}  // namespace game
