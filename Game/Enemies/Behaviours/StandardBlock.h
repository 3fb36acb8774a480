#pragma once
// The block state (9): the guard holds for the enemy's block duration, then battle idle.
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class StandardBlock : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    int Update(float dt) override;

    float GetDuration() const { return m_duration; }

private:
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
};

}  // namespace game
