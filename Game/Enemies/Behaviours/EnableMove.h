#pragma once
// Last in the idle state: when nothing before it acted this frame, the enemy starts moving (state 1).
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class EnableMove : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;
    int Update(float dt) override;

private:
};

}  // namespace game
