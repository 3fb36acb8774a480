#pragma once
// In the idle state: once the block interval has passed and the hero stands in the enemy's attack range, the enemy raises its guard (state 9).
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class EnableBlock : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    int Update(float dt) override;

    float GetElapsed() const { return m_elapsed; }
    float GetInterval() const { return m_interval; }

private:
    float m_elapsed = 0.0f;   // idle seconds since the last block started
    float m_interval = 0.0f;  // 0 until one was drawn
};

}  // namespace game
