#pragma once
// The hit reaction (state 3): a knock-down goes to the ragdoll at the next update; otherwise the enemy stops and plays its hit animation once, and at its end counter-attacks when it can, blocks after a few hits or returns to battle idle.
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

struct FTCAnimationEventArgs;

class StandardHit : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    void OnHitAnimationEnd(void* sender, FTCAnimationEventArgs& args);
    // The end of the hit animation, whoever reports it.
    void FinishHit();

    int GetHitCount() const { return m_hitCount; }

private:
    int m_hitCount = 0;  // entries since the enemy last chose to block
};

}  // namespace game
