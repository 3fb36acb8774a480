#include "Game/Hero/HeroHit.h"

#include "Game/Hero/AttackData.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"

namespace game {

namespace {

const bool registered = HeroStateFactory::Register(CharStateHit, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroHit>(id, owner);
});

}  // namespace

HeroHit::HeroHit(CharacterStateId id, Character* owner) : HeroState(id, owner) {}

void HeroHit::OnEnter() {
    StateMachine& machine = m_owner->GetStateMachine();
    if (CharacterFSMState* previous = machine.GetPreviousState()) previous->SetEvent(CharacterEvents::Interrupted);
    // Nested inside the change that entered this state: when it returns the hero lies as a ragdoll.
    const AttackData* attack = GetDataAs<AttackData>();
    if (attack != nullptr && attack->knockDown > 0.0f) m_owner->SetState(CharStateRagdoll, GetData());
}

}  // namespace game
