#pragma once
// An enemy walks or flies toward the hero or to a patrol point (state 1).
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyMove : public EnemyState {
public:
    using EnemyState::EnemyState;
};

}  // namespace game
