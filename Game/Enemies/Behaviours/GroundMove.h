#pragma once
// The walking of a ground enemy (state 1): toward a point from which it can strike the hero when he is near and on the ground, otherwise to patrol points of its zone; back to battle idle when it stops or has nowhere to go.
#include "Game/Characters/EnemyBehaviour.h"
#include "Game/Enemies/Behaviours/KeptAnimation.h"
#include "Engine/engine.h"

namespace game {

class GroundMove : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    void OnExit() override;
    int Update(float dt) override;

    bool HasTarget() const { return m_hasTarget; }
    const engine::CCPoint& GetTarget() const { return m_target; }
    float GetReplanInterval() const { return m_replanInterval; }

private:
    engine::CCPoint m_target{0.0f, 0.0f};
    bool m_hasTarget = false;
    engine::CCPoint m_direction{0.0f, 0.0f};
    float m_replanTimer = 0.0f;     // seconds
    float m_replanInterval = 0.0f;  // seconds; 0 until the first entry
    KeptAnimation m_run{AnimRun};
};

}  // namespace game
