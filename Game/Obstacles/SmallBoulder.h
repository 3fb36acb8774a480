#pragma once
// The "smallboulder" obstacle: a static obstacle that always shows its own variant of the table.
#include "Game/Obstacles/StaticObstacle.h"

namespace game {

class SmallBoulder : public StaticObstacle {
public:
    static constexpr int kKindId = 3;
    using StaticObstacle::StaticObstacle;
    static int Register();
};

}  // namespace game
