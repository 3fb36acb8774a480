/*
 * Carries the hero from launch through a fast rise to the fall or straight to a landing. Entry
 * sets the launch speed, and Update waits for the upward speed to drop below 12 m/s before it
 * turns on the ground probe and starts the jump-fall, whose end hands over to the fall state.
 * Ground contact during an air strike that has not hit is remembered in m_landPending and carried
 * out by Update later. m_airJumpUsed outlives the state: HeroFall reads and clears it, and the run
 * and hit states reset it through the Interrupted event.
 */
#include "Game/Hero/HeroJump.h"

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"

namespace game {

namespace {

constexpr float FallBand = 12.0f;       // m/s: below this the rise turns into the jump-fall
constexpr float RiseEnd = 1.0f;         // m/s: below this the rise is over
constexpr float FastRise = 8.0f;        // m/s: an air jump above it pushes instead of setting
constexpr float StrongPushLimit = 10.0f;
constexpr float StrongPush = 150.0f;    // N·s upward while rising at most 10 m/s
constexpr float WeakPush = 97.5f;       // N·s upward while rising faster
constexpr float SlowDownFactor = 0.25f;
const b2Vec2 AttackPush(10.0f, 0.0f);  // N·s

const bool registered = HeroStateFactory::Register(CharStateJump, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroJump>(id, owner);
});

}  // namespace

HeroJump::HeroJump(CharacterStateId id, Character* owner) : HeroAirborneState(id, owner) {}

void HeroJump::OnEnter() {
    StateMachine& machine = m_owner->GetStateMachine();
    auto* fall = dynamic_cast<IFallState*>(machine.GetPreviousState());
    // Only a fall still in the air makes this the air jump; during a fall's landing it counts as a
    // jump from the ground and gets the full 26.5 m/s.
    const bool fromFall = machine.GetPreviousStateId() == CharStateFall && fall != nullptr && !fall->IsOnGround();
    if (fromFall && m_airJumpUsed) {
        // The airtime's extra jump is gone.
        m_owner->SetState(CharStateFall);
        return;
    }
    // While this is set, attacks, blocks, releases and upward swipes are refused, so none of them
    // acts on a half-prepared jump.
    m_entering = true;
    m_rising = m_fallAnimationStarted = m_airAttack = m_landPending = m_landed = m_slowed = m_blocking = false;
    // Starting out of a fall uses up the extra jump at once; starting from the ground leaves one
    // in hand.
    m_airJumpUsed = fromFall;
    m_speedX = m_owner->GetRunSpeed();
    PlayLooped(AnimJump);
    SetVelocity(m_speedX, fromFall ? AirJumpSpeed : JumpSpeed);
    m_entering = false;
    m_rising = true;
    PlayJumpSound();
}

void HeroJump::Update(float) {
    if (!m_entering) {
        ApplyHorizontalSpeed();
        if (m_rising) {
            const float vy = VerticalSpeed();
            // At 15 m/s he is still rising fast and nothing happens; at 9 the band is reached.
            // Clearing m_rising makes this a one-time step, so with a strike or block in progress
            // no jump-fall is started and this block does not hand over to the fall afterwards.
            if (vy > RiseEnd && vy < FallBand) {
                SetGroundProbe(true);
                if (!m_airAttack && !m_blocking) {
                    if (FTCAnimationHandle* handle = PlayOnce(AnimJumpFall))
                        handle->endCallback = FTCAnimationCallback(this, &HeroJump::OnFallAnimationEnd);
                    m_fallAnimationStarted = true;
                }
                m_rising = false;
            } else if (vy < RiseEnd) {
                // The rise ended without passing the band (a ceiling).
                m_owner->SetState(CharStateFall);
            }
        }
    }
    // A landing held back by an air attack happens once the attack has ended or may chain.
    if (m_landPending && (!m_airAttack || m_owner->HasAttackHit())) {
        m_landed = true;
        SetGroundProbe(false);
        if (FTCAnimationHandle* handle = PlayOnce(AnimLandRunShort))
            handle->endCallback = FTCAnimationCallback(this, &HeroJump::OnLandAnimationEnd);
        m_landPending = false;
    }
    FightOnLanding();
}

void HeroJump::OnExit() {
    SetGroundProbe(false);
    m_owner->FinishAttack();
    m_airAttack = false;
}

bool HeroJump::CanChangeTo(CharacterStateId id) {
    // The set lacks 5: a swipe up in the jump always arrives as an event.
    return HasTransition(id);
}

bool HeroJump::SetEvent(CharacterEvents event) {
    switch (event) {
        case CharacterEvents::Attack:
            if (m_entering || m_landed || m_landPending) return false;
            if (!((!m_airAttack && m_owner->CanAttack()) || m_owner->HasAttackHit())) return false;
            StartAirAttack();
            return true;
        case CharacterEvents::GroundContact:
            if (m_airAttack && !m_owner->HasAttackHit()) {
                m_landPending = true;
                return false;
            }
            Land();
            return true;
        case CharacterEvents::SwipeUp:
            if (m_entering) return false;
            // A swipe with no jump left is still reported as handled.
            if (!m_airJumpUsed) SwipeUp();
            return true;
        case CharacterEvents::SwipeDown:
            if (m_slowed || m_landed || m_landPending) return false;
            // Works once per entry: 8 m/s drops to 2, and a later upward swipe keeps that lowered
            // speed.
            m_speedX *= SlowDownFactor;
            m_slowed = true;
            PlayJumpSound();
            return true;
        case CharacterEvents::Interrupted:
            m_airJumpUsed = false;
            return false;
        case CharacterEvents::TouchReleased:
            if (!m_blocking || m_entering || m_landed) return false;
            m_blocking = false;
            PlayLooped(m_rising ? AnimJump : AnimFall);
            return true;
        case CharacterEvents::Block:
            if (m_blocking || m_entering || m_landed) return false;
            PlayLooped(AnimAirBlock);
            m_blocking = true;
            m_airAttack = false;
            m_owner->FinishAttack();
            return true;
        default:
            return false;
    }
}

void HeroJump::StartAirAttack() {
    // At 0.5 m/s up the fall strike is used, at 9 with the jump-fall begun the jump-fall strike,
    // and at 20 just after launch the jump strike.
    int animation = AnimJumpAttack;
    if (VerticalSpeed() < RiseEnd)
        animation = AnimFallAttack;
    else if (m_fallAnimationStarted)
        animation = AnimJumpFallAttack;
    m_airAttack = m_owner->StartAttack(animation, animation, AttackPush, [this, animation] {
        // The rising attack keeps the jump; the others fall on unless a landing waits.
        if (animation != AnimJumpAttack && !m_landPending && IsCurrent()) m_owner->SetState(CharStateFall);
        m_airAttack = false;
    });
}

void HeroJump::Land() {
    m_landed = true;
    SetGroundProbe(false);
    if (m_blocking)
        m_owner->SetState(CharStateBlock);
    else
        PlayLanding();
    m_airAttack = false;
    m_owner->FinishAttack();
    // Touching ground ends the airtime, so the next one has its extra jump again.
    m_airJumpUsed = false;
}

void HeroJump::PlayLanding() {
    if (FTCAnimationHandle* handle = PlayOnce(AnimLandRunShort))
        handle->endCallback = FTCAnimationCallback(this, &HeroJump::OnLandAnimationEnd);
}

void HeroJump::SwipeUp() {
    const bool wasLanded = m_landed;
    // In the air, a slow rise or a drop is overwritten: 5 m/s up becomes 20. At 9 m/s an impulse
    // of 150 N·s is added to the present speed instead, and at 12 m/s the smaller 97.5, so a rise
    // of 24 is not cut back to 20.
    if (b2Body* body = Body()) {
        const float vy = body->GetLinearVelocity().y;
        if (wasLanded) {
            SetVelocity(m_speedX, JumpSpeed);  // a fresh jump while the landing still plays
        } else if (vy < FastRise) {
            SetVelocity(m_speedX, AirJumpSpeed);
        } else if (body->GetType() == b2_dynamicBody) {
            const float push = vy <= StrongPushLimit ? StrongPush : WeakPush;
            body->ApplyLinearImpulse(b2Vec2(0.0f, push), body->GetWorldCenter(), true);
        }
    }
    if (!m_airAttack || m_owner->HasAttackHit()) PlayLooped(AnimJump);
    m_airJumpUsed = !wasLanded;
    // Arms the band check in Update again for the new rise.
    m_rising = true;
    m_landed = false;
    PlayJumpSound();
}

void HeroJump::OnFallAnimationEnd(void*, FTCAnimationEventArgs&) {
    if (IsCurrent()) m_owner->SetState(CharStateFall);
}

void HeroJump::OnLandAnimationEnd(void*, FTCAnimationEventArgs&) {
    if (!IsCurrent()) return;
    m_owner->SetState(CharStateMove);
    PlayLandingSound();
    m_airJumpUsed = false;
}

}  // namespace game
