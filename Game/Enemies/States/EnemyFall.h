#pragma once
// An enemy falls until its ground probe touches the ground (state 7).
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyFall : public EnemyState {
public:
    using EnemyState::EnemyState;
};

}  // namespace game
