/*
 * Stops the body and times the guard with a duration read once at entry, so later health changes
 * do not alter it.
 */
#include "Game/Enemies/Behaviours/StandardBlock.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"

namespace game {

void StandardBlock::OnEnter(const std::shared_ptr<void>&) {
    m_owner->PlayAnimation(AnimBlock, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.3f);
    if (b2Body* body = m_owner->GetBody(); body != nullptr && body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    m_elapsed = 0.0f;
    m_duration = m_owner->GetBlockDuration();
}

int StandardBlock::Update(float dt) {
    // Tested before dt is added, so the state ends one update after the time is reached.
    if (m_elapsed >= m_duration) {
        m_owner->SetState(CharStateBattleIdle);
        return 1;
    }
    m_elapsed += dt;
    return 0;
}

}  // namespace game
