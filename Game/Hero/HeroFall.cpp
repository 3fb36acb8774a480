/*
 * Runs the hero's descent: entry works out what carries over from the state before, each step
 * keeps his horizontal speed, and events start strikes, blocks and landings. Ground contact
 * normally goes to Land, but an air strike that has not hit holds the landing back in
 * m_landPending until Update finds the strike over. A landing ends in the block state or, once its
 * animation finishes, in the run. Whether another jump is allowed depends on a flag the HeroJump
 * object keeps between states, so the two classes have to be changed together.
 */
#include "Game/Hero/HeroFall.h"

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroJump.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"

namespace game {

namespace {

constexpr float EnemyBelowFactor = 0.5f;
const b2Vec2 AttackPush(10.0f, 0.0f);  // N·s

const bool registered = HeroStateFactory::Register(CharStateFall, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroFall>(id, owner);
});

}  // namespace

HeroFall::HeroFall(CharacterStateId id, Character* owner) : HeroAirborneState(id, owner) {}

void HeroFall::OnEnter() {
    m_airAttack = m_landPending = m_landed = m_blocking = false;
    StateMachine& machine = m_owner->GetStateMachine();
    CharacterFSMState* previous = machine.GetPreviousState();
    auto* blockingState = dynamic_cast<IBlockingState*>(previous);
    // A block raised earlier carries on into the fall, whether it comes from the block state
    // itself or from another state that was blocking.
    if (machine.GetPreviousStateId() == CharStateBlock || (blockingState != nullptr && blockingState->IsBlocking()))
        m_blocking = true;
    if (machine.GetPreviousStateId() != CharStateJump) {
        // A fall that did not come out of a jump begins a new airtime: its air jump is available.
        if (auto* jump = dynamic_cast<HeroJump*>(machine.GetState(CharStateJump))) jump->ClearAirJump();
    }
    SetGroundProbe(true);
    PlayLooped(m_blocking ? AnimAirBlock : AnimFall);
    b2Body* body = Body();
    m_startHeight = body != nullptr ? body->GetPosition().y : 0.0f;
    m_speedX = m_owner->GetRunSpeed();
    // Only upward speed is replaced: 5 m/s up becomes 2 m/s down, while a fall already at 9 m/s
    // down keeps it.
    if (VerticalSpeed() > 0.0f) SetVelocity(m_speedX, EntryFallSpeed);
}

void HeroFall::Update(float) {
    ApplyHorizontalSpeed();
    // A landing held back waits for the attack's end (an open chain window does not count here).
    if (m_landPending && !m_airAttack) {
        // Raising a block also clears m_airAttack, so it releases a held landing at the next step.
        // The height fallen is not measured on this path; it plays the short landing.
        SetGroundProbe(false);
        if (FTCAnimationHandle* handle = PlayOnce(AnimLandRunShort))
            handle->endCallback = FTCAnimationCallback(this, &HeroFall::OnLandAnimationEnd);
        m_landPending = false;
        m_landed = true;
    }
    FightOnLanding();
}

void HeroFall::OnExit() {
    SetGroundProbe(false);
    m_owner->FinishAttack();
}

bool HeroFall::CanChangeTo(CharacterStateId id) {
    if (id == CharStateJump) {
        StateMachine& machine = m_owner->GetStateMachine();
        auto* jump = dynamic_cast<HeroJump*>(machine.GetPreviousState());
        // After the air jump no other jump until the fall has landed and no longer moves down.
        if (machine.GetPreviousStateId() == CharStateJump && jump != nullptr && jump->IsAirJumpUsed() &&
            !(m_landed && VerticalSpeed() >= 0.0f))
            return false;
    }
    return HasTransition(id);
}

bool HeroFall::SetEvent(CharacterEvents event) {
    switch (event) {
        case CharacterEvents::Attack:
            if (m_landed || m_landPending || !(m_owner->CanAttack() || m_owner->HasAttackHit())) return false;
            StartAirAttack();
            return true;
        case CharacterEvents::GroundContact:
            if (m_airAttack && !m_owner->HasAttackHit()) {
                m_landPending = true;
                return true;
            }
            Land();
            return true;
        case CharacterEvents::EnemyBelow:
            // Halves the speed the body has now, not the run speed: at 8 m/s he goes on with 4.
            // This class does not raise it again before the next entry.
            if (b2Body* body = Body()) m_speedX = body->GetLinearVelocity().x * EnemyBelowFactor;
            return true;
        case CharacterEvents::TouchReleased:
            if (!m_blocking || m_landed) return false;
            m_blocking = false;
            PlayLooped(AnimFall);
            return true;
        case CharacterEvents::Block:
            if (m_blocking || m_landed) return false;
            m_blocking = true;
            PlayLooped(AnimAirBlock);
            m_airAttack = false;
            m_owner->FinishAttack();
            return true;
        default:
            return false;
    }
}

void HeroFall::StartAirAttack() {
    m_airAttack = m_owner->StartAttack(AnimFallAttack, AnimFallAttack, AttackPush, [this] {
        // A strike that ends in mid-air still goes to the run, whose Update asks for the fall
        // again once he has dropped more than 0.2 m. The check keeps a late end from pulling him
        // out of another state.
        if (IsCurrent()) m_owner->SetState(CharStateMove);
        m_airAttack = false;
    });
}

void HeroFall::Land() {
    if (m_blocking) {
        m_owner->SetState(CharStateBlock);
    } else {
        b2Body* body = Body();
        // With tiles 1.5 m high, a fall of 3.6 m is 2.4 tiles and lands hard; 3 m is exactly 2 and
        // stays soft.
        const float fallen = body != nullptr ? m_startHeight - body->GetPosition().y : 0.0f;
        const float tileHeight = ICharacterWorld::Current().GetTileSizeInMetres().height;
        // Without a built segment there is no tile height: every landing is the soft one.
        const bool hard = tileHeight > 0.0f && fallen / tileHeight > HardLandingTiles;
        if (FTCAnimationHandle* handle = PlayOnce(hard ? AnimLandRun : AnimLandRunShort))
            handle->endCallback = FTCAnimationCallback(this, &HeroFall::OnLandAnimationEnd);
    }
    SetGroundProbe(false);
    m_landed = true;
    m_airAttack = false;
    m_owner->FinishAttack();
}

void HeroFall::OnLandAnimationEnd(void*, FTCAnimationEventArgs&) {
    if (!IsCurrent()) return;
    m_owner->SetState(CharStateMove);
    PlayLandingSound();
}

}  // namespace game
