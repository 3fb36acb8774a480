#pragma once
// State 1 (move): the hero runs to the right at his run speed with the run loop sound, strikes
// while running, flinches without stopping when hit, stops to fight an enemy that comes within
// range (battle idle) and falls when the ground drops away under him.
#include "Game/Characters/CharacterState.h"

namespace game {

struct FTCAnimationEventArgs;

class HeroMove : public HeroState {
public:
    static constexpr float Acceleration = 15.0f;   // m/s², from a standstill up to the run speed
    static constexpr float FallDrop = 0.2f;        // metres below the entry height that mean falling
    static constexpr float EngageDelay = 0.2f;     // seconds an enemy moving away is followed
    static constexpr float EnemyStopSpeed = 1.0f;  // m/s: an enemy slower than this stops the hero at once
    static constexpr int SecondAttackFrame = 19;   // run frames above it strike with the second attack

    HeroMove(CharacterStateId id, Character* owner);

    void OnEnter() override;
    void Update(float dt) override;
    void OnExit() override;
    bool SetEvent(CharacterEvents event) override;

    float GetSpeed() const { return m_speed; }

    // End callback of the run-start animation: the run loop follows.
    void OnStartAnimationEnd(void* sender, FTCAnimationEventArgs& args);

private:
    void Attack();

    float m_entryHeight = 0.0f;  // metres
    bool m_attacking = false;
    float m_speed = 0.0f;        // m/s
    float m_engageTime = 0.0f;   // seconds
};

}  // namespace game
