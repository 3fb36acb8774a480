#pragma once
// An enemy waits, watches the hero and decides what to do next (state 10).
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyIdle : public EnemyState {
public:
    using EnemyState::EnemyState;
};

}  // namespace game
