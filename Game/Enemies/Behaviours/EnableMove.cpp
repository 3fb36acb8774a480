/*
 * Requests the move state on each update and returns 1.
 */
#include "Game/Enemies/Behaviours/EnableMove.h"

#include "Game/Enemies/Enemy.h"

namespace game {

int EnableMove::Update(float) {
    m_owner->SetState(CharStateMove);
    return 1;
}

}  // namespace game
