#pragma once
// An enemy has died (state 2): its body stops and it falls as a ragdoll at its next update, handing on the blow that killed it.
#include "Game/Enemies/States/EnemyState.h"

namespace game {

class EnemyDeath : public EnemyState {
public:
    using EnemyState::EnemyState;
    void OnEnter() override;
};

}  // namespace game
