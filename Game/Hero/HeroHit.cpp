/*
 * Turns a blow into either a knock-down or a short flinch, decided once on entry. The flinch path
 * picks an animation, a velocity to hold and a state to go back to; Update then rewrites that
 * velocity each step until the animation's end callback calls Return. m_flinching ties these
 * together: while it is false, as after a knock-down, Update and the callback do nothing.
 */
#include "Game/Hero/HeroHit.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Characters/AttackData.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

namespace {

constexpr float FlinchBlend = 0.2f;  // seconds

const bool registered = HeroStateFactory::Register(CharStateHit, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroHit>(id, owner);
});

struct Flinch {
    CharacterAnimationId animation;
    CharacterStateId back;
    bool standing;  // held still instead of at the run speed
};

// By the state the hit came in: its flinch and where it returns. Anything else flinches like the run.
Flinch FlinchAfter(CharacterStateId previous) {
    switch (previous) {
        // Even a hit during the rise goes back to the fall, whose entry turns any upward speed
        // into 2 m/s down.
        case CharStateJump: return {AnimAirHit, CharStateFall, false};
        case CharStateFall: return {AnimAirHit, CharStateFall, false};
        case CharStateSlide: return {AnimSlideHit, CharStateMove, false};
        case CharStateBattleIdle: return {AnimHit, CharStateBattleIdle, true};
        case CharStateRunningIdle: return {AnimHit, CharStateRunningIdle, true};
        default: return {AnimRunHit, CharStateMove, false};
    }
}

}  // namespace

HeroHit::HeroHit(CharacterStateId id, Character* owner) : HeroState(id, owner) {}

void HeroHit::OnEnter() {
    m_flinching = false;
    StateMachine& machine = m_owner->GetStateMachine();
    // Sent before the branch so that both outcomes deliver it; the jump state answers by giving
    // back its air jump.
    if (CharacterFSMState* previous = machine.GetPreviousState()) previous->SetEvent(CharacterEvents::Interrupted);
    // Nested inside the change that entered this state: when it returns the hero lies as a ragdoll.
    const AttackData* attack = GetDataAs<AttackData>();
    if (attack != nullptr && attack->knockDown > 0.0f) {
        m_owner->SetState(CharStateRagdoll, GetData());
        return;
    }

    const Flinch flinch = FlinchAfter(machine.GetPreviousStateId());
    m_returnState = flinch.back;
    b2Body* body = m_owner->GetBody();
    const float vy = body != nullptr ? body->GetLinearVelocity().y : 0.0f;
    // The vertical speed is taken once and held too, so gravity does not build up meanwhile: with
    // a run speed of 8 m/s and 5 m/s down at the hit, he keeps exactly that until the flinch ends.
    m_heldVelocity = flinch.standing ? b2Vec2(0.0f, 0.0f) : b2Vec2(m_owner->GetRunSpeed(), vy);
    m_flinching = true;
    FTCAnimationHandle* handle = m_owner->HasAnimation(flinch.animation)
                                     ? m_owner->PlayAnimation(flinch.animation, FTCCharacter::kKeepWhenSame,
                                                              FlinchBlend, engine::CCPoint(0, 0), 0)
                                     : nullptr;
    if (handle != nullptr)
        handle->endCallback = FTCAnimationCallback(this, &HeroHit::OnHitAnimationEnd);
    else
        Return();  // nothing to play: the flinch is over at once
}

void HeroHit::Update(float) {
    if (!m_flinching) return;
    if (b2Body* body = m_owner->GetBody()) PhysicsWorld::SetLinearVelocity(body, m_heldVelocity);
}

void HeroHit::OnHitAnimationEnd(void*, FTCAnimationEventArgs&) {
    if (m_flinching && m_owner->GetCurrentState() == this) Return();
}

void HeroHit::Return() {
    // Cleared before the state change, so a further end callback finds nothing to do. A run
    // already lost overrides the stored return state.
    m_flinching = false;
    if (RunStatistics::Instance().IsDead())
        m_owner->SetState(CharStateDeath);
    else
        m_owner->SetState(m_returnState);
}

}  // namespace game
