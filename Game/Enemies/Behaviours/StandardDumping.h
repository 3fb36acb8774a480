#pragma once
// The taunt of the idle state: the enemy keeps facing the hero and every 3 to 4 s of idle time taunts on the spot (animation 42), with its taunt sound when the hero is near; while the taunt plays it takes the frame.
#include "Game/Characters/EnemyBehaviour.h"
#include "Game/Enemies/Behaviours/KeptAnimation.h"

namespace game {

struct FTCAnimationEventArgs;

class StandardDumping : public EnemyBehaviour {
public:
    static constexpr float ShortestInterval = 3.0f;
    static constexpr float LongestInterval = 4.0f;

    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    void OnExit() override;
    int Update(float dt) override;
    void OnTauntEnd(void* sender, FTCAnimationEventArgs& args);

    bool IsTaunting() const { return m_taunting; }
    float GetElapsed() const { return m_elapsed; }
    float GetInterval() const { return m_interval; }

private:
    bool m_taunting = false;
    float m_interval = 0.0f;
    float m_elapsed = 0.0f;
    KeptAnimation m_stand{AnimStand};
};

}  // namespace game
