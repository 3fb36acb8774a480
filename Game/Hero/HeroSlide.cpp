/*
 * Puts the hero on the slide body at entry, drives him at run speed on each update and restores
 * the run body on exit. Update picks the way out from time, enemy range and height. For an attack
 * tap, SetEvent starts the run animation and records the request; Update turns it into a strike
 * after a short wait, and the strike's end callback changes to the run state. One flag marks an
 * accepted tap, the other a strike under way that exit must finish.
 */
#include "Game/Hero/HeroSlide.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

namespace {

const char* const kSlideSound = "hero_slide";
const engine::CCPoint kNoOffset(0, 0);

const bool kRegistered = HeroStateFactory::Register(CharStateSlide, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroSlide>(id, owner);
});

// An enemy ahead has come within the hero's attack range.
bool EnemyInRangeAhead(Character* hero) {
    // FindNearestAhead fills inRange, so the call has to stand left of &&, where it runs before
    // the flag is read.
    bool inRange = false;
    return IEnemyQueries::Instance().FindNearestAhead(hero, inRange) != nullptr && inRange;
}

// Keeps the body going forward at the run speed, whatever it meets.
void KeepRunSpeed(Character* hero) {
    if (b2Body* body = hero->GetBody())
        PhysicsWorld::SetLinearVelocity(body, b2Vec2(hero->GetRunSpeed(), body->GetLinearVelocity().y));
}

}  // namespace

void HeroSlide::OnEnter() {
    m_owner->UseSlideBody();
    if (b2Body* body = m_owner->GetBody()) m_entryHeight = body->GetPosition().y;
    KeepRunSpeed(m_owner);
    m_slideTime = 0.0f;
    m_owner->PlayAnimation(AnimSlide, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f, kNoOffset, 0);
    m_attackRunning = false;
    m_attackRequested = false;
    m_attackWait = 0.0f;
    if (CharacterFSMState* previous = m_owner->GetStateMachine().GetPreviousState())
        previous->SetEvent(CharacterEvents::Interrupted);
}

void HeroSlide::Update(float dt) {
    m_slideTime += dt;
    KeepRunSpeed(m_owner);
    SoundManager::Instance().PlayOwnedEffect(SoundManager::kHeroSlideKey, kSlideSound, true);

    b2Body* body = m_owner->GetBody();
    // An accepted tap lifts the time limit: a tap at 1.05 s would otherwise be cut off at 1.1 s,
    // before its strike. The range and drop checks below still apply.
    if (!m_attackRequested && m_slideTime > Duration) {
        m_owner->SetState(CharStateMove);
    } else if (EnemyInRangeAhead(m_owner)) {
        m_owner->SetState(CharStateMove);
    } else if (body != nullptr && m_entryHeight - body->GetPosition().y > FallDrop) {
        // Measured from the entry height, not from the last update: from 2.0 a y of 1.75 is a fall
        // and 1.85 is not, while rising ground gives a negative difference.
        m_owner->SetState(CharStateFall);
    }

    if (m_attackRequested) {
        // Tested before dt is added: with steps of 0.04 s the wait reads 0, 0.04, 0.08 and 0.12,
        // so the strike can start on the fourth update after the tap.
        if (m_owner->CanAttack() && m_attackWait > AttackDelay) {
            m_attackRunning = m_owner->StartAttack(AnimRunAttackA, AnimRunAttackA, b2Vec2(10.0f, 0.0f),
                                                   [this] { OnStrikeFinished(); });
        }
        m_attackWait += dt;
    }
}

void HeroSlide::OnStrikeFinished() {
    m_owner->SetState(CharStateMove, std::make_shared<GenericData<int>>(StrikeEndRunFrame));
    m_attackRunning = false;
}

void HeroSlide::OnExit() {
    m_owner->UseRunBody();
    if (b2Body* body = m_owner->GetBody()) PhysicsWorld::SetTransform(body, body->GetPosition(), 0.0f);
    SoundManager::Instance().StopOwnedEffect(SoundManager::kHeroSlideKey, kSlideSound);
    // OnStrikeFinished clears the flag only after its SetState, so an exit that runs inside that
    // call still finishes the attack here.
    if (m_attackRunning) m_owner->FinishAttack();
}

bool HeroSlide::SetEvent(CharacterEvents event) {
    switch (event) {
        case CharacterEvents::Attack:
            if (!m_owner->CanAttack()) return false;
            m_owner->PlayAnimation(AnimRun, FTCCharacter::kKeepWhenSame, 0.1f, kNoOffset, 0);
            m_attackRequested = true;
            return true;
        case CharacterEvents::Hit:
            m_owner->PlayAnimation(AnimSlideHit, FTCCharacter::kKeepWhenSame, 0.1f, kNoOffset, 0);
            m_owner->PlayAnimation(AnimSlide, FTCCharacter::kLoop | FTCCharacter::kQueue, 0.1f, kNoOffset, 0);
            m_owner->FinishAttack();
            m_attackRunning = false;
            return true;
        case CharacterEvents::SwipeUp:
            m_owner->SetState(CharStateJump);
            return false;
        case CharacterEvents::SwipeDown:
            // The slide goes on without a restart of its animation, for another full length.
            m_owner->PlayAnimation(AnimSlide, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f,
                                   kNoOffset, 0);
            m_slideTime = 0.0f;
            return true;
        default:
            return false;
    }
}

}  // namespace game
