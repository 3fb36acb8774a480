/*
 * Registers the death state, whose one transition is to the ragdoll. Its entry replaces the base
 * one, so behaviours get no OnEnter call here.
 */
#include "Game/Enemies/States/EnemyDeath.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateDeath, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyDeath>(CharStateDeath, context, {CharStateRagdoll});
});

}  // namespace

void EnemyDeath::OnEnter() {
    if (b2Body* body = m_owner->GetBody(); body != nullptr && body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // An enemy with a death animation plays it, and this entry then queues no ragdoll.
    if (m_owner->HasAnimation(AnimDeath)) {
        m_owner->PlayAnimation(AnimDeath, FTCCharacter::kKeepWhenSame, 0.2f);
        return;
    }
    m_owner->QueueState(CharStateRagdoll, GetData());
}

}  // namespace game
