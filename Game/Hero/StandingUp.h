#pragma once
// A character gets up after lying as a ragdoll (state 14), the hero and the enemies alike: from
// the back or from the front by how the ragdoll's root part lies, then the hero runs on (or, when a
// revive came meanwhile, is revived) and an enemy returns to battle idle.
#include "Game/Characters/CharacterState.h"
#include "Game/Characters/IResurrectionPending.h"

namespace game {

struct FTCAnimationEventArgs;

class StandingUp : public UniversalState, public IResurrectionPending {
public:
    static constexpr float Blend = 0.2f;               // seconds into the stand-up animation
    static constexpr float EnemyBattleIdleData = 0.4f;  // entry value of an enemy's battle idle

    explicit StandingUp(CharacterBase* owner);

    void OnEnter() override;
    // Event 10: a revive accepted while getting up waits for its end.
    bool SetEvent(CharacterEvents event) override;
    // Anything but the stand of state 11 while a revive waits; the set is not asked.
    bool CanChangeTo(CharacterStateId target) override;
    bool IsResurrectionPending() const override { return m_resurrectionPending; }

    // Getting up is over.
    void Finish();

private:
    void OnAnimationDone(void* sender, FTCAnimationEventArgs& args);

    bool m_resurrectionPending = false;
};

}  // namespace game
