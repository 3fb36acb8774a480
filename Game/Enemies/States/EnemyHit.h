#pragma once
// An enemy reacts to a hit (state 3).
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyHit : public EnemyState {
public:
    using EnemyState::EnemyState;
};

}  // namespace game
