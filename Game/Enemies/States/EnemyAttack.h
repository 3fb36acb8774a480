#pragma once
// An enemy strikes or shoots (state 4).
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyAttack : public EnemyState {
public:
    using EnemyState::EnemyState;
};

}  // namespace game
