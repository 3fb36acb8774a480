#pragma once
// An enemy holds its guard (state 9).
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyBlock : public EnemyState {
public:
    using EnemyState::EnemyState;
};

}  // namespace game
