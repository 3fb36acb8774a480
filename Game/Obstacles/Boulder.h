#pragma once
// The "boulder" obstacle: a static obstacle that always shows its own variant of the table.
#include "Game/Obstacles/StaticObstacle.h"

namespace game {

class Boulder : public StaticObstacle {
public:
    static constexpr int kKindId = 2;
    using StaticObstacle::StaticObstacle;
    static int Register();
};

}  // namespace game
