/*
 * Keeps the hero standing in a fight and turns attack events into strikes. Each update outside a
 * strike checks that an enemy is still in reach and stops the body's horizontal motion; the same
 * check runs again before a strike starts. While m_attacking is set the update does nothing, so
 * the strike's push is not cancelled. The flag is cleared by the strike's callback or by a hit.
 */
#include "Game/Hero/HeroBattleIdle.h"

#include "Game/Characters/IEnemyQueries.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

namespace {

constexpr float Blend = 0.1f;  // seconds
const b2Vec2 AttackPush(10.0f, 0.0f);  // N·s

const bool registered = HeroStateFactory::Register(CharStateBattleIdle, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroBattleIdle>(id, owner);
});

// Only x is zeroed; the vertical speed is kept so that gravity goes on acting on the body.
void StopHorizontally(b2Body* body) {
    if (body != nullptr) PhysicsWorld::SetLinearVelocity(body, b2Vec2(0.0f, body->GetLinearVelocity().y));
}

}  // namespace

HeroBattleIdle::HeroBattleIdle(CharacterStateId id, Character* owner) : HeroState(id, owner) {}

void HeroBattleIdle::PlayIdle(int flags) {
    // The sword in hand gives the battle stance; sheathed, he just stands.
    m_owner->PlayAnimation(m_owner->IsWeaponVisible() ? AnimBattleIdle : AnimStand, flags, Blend);
}

bool HeroBattleIdle::KeepEngaged() {
    // The boss hold is tested first, so neither the facing nor m_target changes while he is held.
    if (m_owner->IsHeldByBoss()) return true;
    IEnemyQueries& enemies = IEnemyQueries::Instance();
    bool inRange = false;
    CharacterBase* target = enemies.FindNearestAhead(m_owner, inRange);
    m_target = target;
    if (target == nullptr) {
        m_owner->SetState(CharStateMove);
        return false;
    }
    // Flipped means facing left: a hero at x 300 with a target at x 200 is flipped, and equal
    // positions leave him unflipped.
    m_owner->SetFlipped(m_owner->getPosition().x > target->getPosition().x);
    if (enemies.IsInAttackRange(m_owner, target, 0.0f)) return true;
    m_owner->SetState(CharStateMove);
    return false;
}

void HeroBattleIdle::OnEnter() {
    m_attacking = false;
    PlayIdle(FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame);
    StopHorizontally(m_owner->GetBody());
}

void HeroBattleIdle::Update(float) {
    if (m_attacking) return;
    KeepEngaged();
    // Also after the check changed to the run: the run sets its own speed from its next step on.
    StopHorizontally(m_owner->GetBody());
}

void HeroBattleIdle::OnExit() {
    if (m_attacking) m_owner->FinishAttack();
    m_target = nullptr;
}

bool HeroBattleIdle::SetEvent(CharacterEvents event) {
    switch (event) {
        case CharacterEvents::Hit:
            m_owner->PlayAnimation(AnimHit, FTCCharacter::kKeepWhenSame, Blend);
            // Queued behind the hit animation, so the stance returns after it instead of replacing
            // it.
            PlayIdle(FTCCharacter::kLoop | FTCCharacter::kQueue);
            m_owner->FinishAttack();
            m_attacking = false;
            return true;
        case CharacterEvents::Attack:
            if (!m_owner->CanAttack()) return false;
            if (!KeepEngaged()) return false;
            Attack();
            return true;
        default:
            return false;
    }
}

void HeroBattleIdle::Attack() {
    // The walking attack against an open enemy, the standing one against a guarded one.
    m_attacking = m_owner->StartAttack(AnimWalkAttack, AnimStandAttack, AttackPush, [this] {
        // The callback may run after another state has taken over; without this test the idle
        // would be queued behind that state's animation.
        if (m_owner->GetCurrentState() == this) PlayIdle(FTCCharacter::kLoop | FTCCharacter::kQueue);
        m_attacking = false;
    });
}

}  // namespace game
