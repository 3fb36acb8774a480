#pragma once
// A character lies as a ragdoll (state 13), the hero and the enemies alike: after a knock-down
// until the stand-up rules fire, after death for good. On entry the character becomes a ragdoll
// and the hit bone is pushed; a dead hero asks the level for the end of the run 2 s later.
#include "Game/Characters/CharacterState.h"

namespace game {

class RagdollState : public UniversalState {
public:
    static constexpr float GameOverDelay = 2.0f;   // seconds
    static constexpr float StillSpeed = 0.5f;      // m/s, vertical
    static constexpr float Damping = 0.4f;         // of the body's horizontal velocity per update
    static constexpr float RestNeeded = 0.5f;      // seconds of stillness before standing up
    static constexpr float LongestLying = 10.0f;   // times the knock-down value
    static constexpr float ProbeLength = 50.0f;    // metres straight down
    static constexpr float GroundNear = 0.1f;      // metres

    explicit RagdollState(CharacterBase* owner);

    void OnEnter() override;
    void Update(float dt) override;

    float GetKnockDown() const { return m_knockDown; }
    float GetElapsed() const { return m_elapsed; }
    float GetRestTime() const { return m_restTime; }
    bool IsGameOverPending() const { return m_gameOverPending; }

private:
    bool IsOwnerDead() const;

    float m_knockDown = 0.0f;  // seconds, from the entry's blow
    float m_elapsed = 0.0f;    // seconds since the entry
    float m_restTime = 0.0f;   // seconds of vertical stillness of the root bone
    bool m_gameOverPending = false;
};

}  // namespace game
