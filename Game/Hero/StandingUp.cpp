/*
 * Plays the get-up animation that fits how the ragdoll lay and leaves the state when that
 * animation reports back. A positive value in the entry data selects this path; otherwise the
 * stand animation's first frame callback ends the state. Both callbacks meet in Finish, which
 * sends an enemy to battle idle and the hero to the run or, if a resurrection was asked for
 * meanwhile, to the resurrection state.
 */
#include "Game/Hero/StandingUp.h"

#include <memory>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Characters/EnemyStateFactory.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

const bool kRegistered = HeroStateFactory::Register(CharStateStandingUp, [](CharacterStateId, Character* owner) {
    return std::make_unique<StandingUp>(owner);
});

// An enemy gets up into battle idle; the context stays with the caller.
const bool kEnemyRegistered =
    EnemyStateFactory::Instance().Register(CharStateStandingUp, [](std::unique_ptr<EnemyStateContext>& context) {
        auto state = std::make_unique<StandingUp>(context->owner);
        // The hero's targets come from HeroStateFactory's table; an enemy's have to be added here.
        for (CharacterStateId id : {CharStateStandingUp, CharStateBattleIdle, CharStateMove, CharStateResurrection,
                                    CharStateDeath})
            state->AddTransition(id);
        return std::unique_ptr<CharacterFSMState>(std::move(state));
    });

}  // namespace

StandingUp::StandingUp(CharacterBase* owner) : UniversalState(CharStateStandingUp, owner) {}

void StandingUp::OnEnter() {
    m_resurrectionPending = false;
    const std::shared_ptr<StandingUpData> data = std::static_pointer_cast<StandingUpData>(GetData());
    const float value = data ? data->value : 0.0f;
    if (value > 0.0f) {
        const float rotation = data->rootPart != nullptr ? data->rootPart->getRotation() : 0.0f;
        const float angle = ScreenUtils::WrapAngle360(rotation);
        // The enemies' figures lie the other way round: their two answers swap.
        const bool between = angle > 0.0f && angle < 180.0f;
        const bool enemy = m_owner->IsEnemy();
        // For the hero an angle of 90 gives the front animation and 270 the back one; for an enemy
        // 90 gives back and 270 front. Exactly 0 or 180 counts as not between, so the hero then
        // gets the back animation.
        const CharacterAnimationId animation = between != enemy ? AnimStandUpFront : AnimStandUpBack;
        if (m_owner->HasAnimation(animation)) {
            if (FTCAnimationHandle* handle = m_owner->PlayAnimation(animation, 0, Blend))
                handle->endCallback = FTCAnimationCallback(this, &StandingUp::OnAnimationDone);
            return;
        }
        // Without the animation no callback would come, so the state is left at once.
        if (dynamic_cast<Character*>(m_owner) != nullptr)
            m_owner->SetState(CharStateMove);
        else
            m_owner->SetState(CharStateBattleIdle, std::make_shared<GenericData<float>>(EnemyBattleIdleData));
        return;
    }
    // Put back without a knock-down (a death zone): he is up at the stand's first frame.
    if (FTCAnimationHandle* handle = m_owner->PlayAnimation(AnimStand))
        handle->frameCallback = FTCAnimationCallback(this, &StandingUp::OnAnimationDone);
}

bool StandingUp::SetEvent(CharacterEvents event) {
    if (event != CharacterEvents::Resurrect) return false;
    m_resurrectionPending = true;
    return true;
}

// While a resurrection is pending the change to running idle is refused: it would bypass Finish,
// the place that acts on the request, and the next entry would clear the flag.
bool StandingUp::CanChangeTo(CharacterStateId target) {
    return !(target == CharStateRunningIdle && m_resurrectionPending);
}

void StandingUp::OnAnimationDone(void*, FTCAnimationEventArgs&) {
    // A stand-in animation's later frames, or an end after the state was left, change nothing.
    if (m_owner->GetCurrentState() == this) Finish();
}

void StandingUp::Finish() {
    if (dynamic_cast<Character*>(m_owner) != nullptr) {
        // Copied before the flag is cleared, so the request is used up by this one change.
        const bool revive = m_resurrectionPending;
        m_resurrectionPending = false;
        m_owner->SetState(revive ? CharStateResurrection : CharStateMove);
        return;
    }
    m_owner->SetState(CharStateBattleIdle, std::make_shared<GenericData<float>>(EnemyBattleIdleData));
}

}  // namespace game
