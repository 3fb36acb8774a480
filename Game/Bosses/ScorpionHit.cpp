/*
 * Splits blows by knock-down: a positive one queues the ragdoll with the same blow as its entry
 * data, any other ends in battle idle.
 */
#include "Game/Bosses/ScorpionHit.h"

#include "Game/Characters/AttackData.h"
#include "Game/Enemies/Enemy.h"

namespace game {

void ScorpionHit::OnEnter(const std::shared_ptr<void>& data) {
    auto attack = std::static_pointer_cast<AttackData>(data);
    if (attack != nullptr && attack->knockDown > 0.0f) {
        m_owner->QueueState(CharStateRagdoll, attack);
        return;
    }
    // Without a handle no end callback would come, so battle idle is entered at once.
    if (FTCAnimationHandle* handle = m_owner->PlayAnimation(AnimHit, FTCCharacter::kKeepWhenSame, 0.2f))
        handle->endCallback = FTCAnimationCallback(this, &ScorpionHit::OnHitAnimationEnd);
    else
        m_owner->SetState(CharStateBattleIdle);
}

void ScorpionHit::OnHitAnimationEnd(void*, FTCAnimationEventArgs&) { m_owner->SetState(CharStateBattleIdle); }

}  // namespace game
