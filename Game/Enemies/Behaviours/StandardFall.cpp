/*
 * Keeps the owner's ground probe switched on just for the stay in this state; events other than
 * GroundContact return 0 and change nothing.
 */
#include "Game/Enemies/Behaviours/StandardFall.h"

#include "Game/Enemies/Enemy.h"

namespace game {

void StandardFall::OnEnter(const std::shared_ptr<void>&) { m_owner->SetGroundProbeActive(true); }

void StandardFall::OnExit() { m_owner->SetGroundProbeActive(false); }

int StandardFall::SetEvent(CharacterEvents event) {
    if (event != CharacterEvents::GroundContact) return 0;
    m_owner->SetState(CharStateBattleIdle);
    return 1;
}

}  // namespace game
