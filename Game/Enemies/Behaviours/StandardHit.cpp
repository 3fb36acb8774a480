/*
 * Reacts to a blow in two parts: OnEnter starts the animation and staggers the enemies touching
 * the owner, and FinishHit, called from the end callback, weighs range, tiredness and the hero's
 * state to decide what follows. m_hitCount links separate hits and makes a block likelier with
 * each one.
 */
#include "Game/Enemies/Behaviours/StandardHit.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/Random.h"

namespace game {

void StandardHit::OnEnter(const std::shared_ptr<void>& data) {
    // Counted before the knock-down check, so knock-downs also bring the next block closer.
    ++m_hitCount;
    auto* attack = static_cast<AttackData*>(data.get());
    if (attack != nullptr && attack->knockDown > 0.0f) {
        m_owner->QueueState(CharStateRagdoll, data);
        return;
    }
    if (b2Body* body = m_owner->GetBody(); body != nullptr && body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // The running variant needs attack data; a hit queued without any, as StaggerTouchingEnemies
    // does, plays AnimHit.
    const CharacterAnimationId id =
        attack != nullptr && m_owner->IsBumpEnabled() && m_owner->HasAnimation(AnimRunHit) ? AnimRunHit : AnimHit;
    if (FTCAnimationHandle* handle = m_owner->PlayAnimation(id, FTCCharacter::kKeepWhenSame, 0.2f))
        handle->endCallback = FTCAnimationCallback(this, &StandardHit::OnHitAnimationEnd);
    m_owner->StaggerTouchingEnemies();
}

void StandardHit::OnHitAnimationEnd(void*, FTCAnimationEventArgs&) { FinishHit(); }

void StandardHit::FinishHit() {
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    const CharacterStateId heroState = hero != nullptr ? hero->GetCurrentStateId() : CharStateInvalid;
    const bool inRange = hero != nullptr && EnemyRegistry::Instance().IsInAttackRange(m_owner, hero, 0.0f);
    if (m_owner->GetCurrentStateId() == CharStateFall) {
        m_owner->SetState(CharStateFall);
    } else if (inRange && !m_owner->IsTired() && heroState != CharStateClimb && heroState != CharStateResurrection) {
        auto counter = std::make_shared<AttackData>();
        counter->target = hero;
        counter->attacker = m_owner;
        counter->zone = m_owner->SelectTargetZone(hero);
        m_owner->SetState(CharStateAttack, counter);
    }
    // The limit is drawn anew each time and is at least 2, so a first hit never leads to a block,
    // while a count of six is enough for any draw.
    if (m_hitCount >= Random::Int(2, 6) && !m_owner->SkipsBlock()) {
        m_owner->SetState(CharStateBlock);
        m_hitCount = 0;
        return;
    }
    m_owner->SetState(CharStateBattleIdle);
}

}  // namespace game
