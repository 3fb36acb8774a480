/*
 * Registers battle idle's maker during static initialisation; it is the hub the other living
 * states return to, and it may also re-enter itself.
 */
#include "Game/Enemies/States/EnemyIdle.h"

#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateBattleIdle, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyIdle>(CharStateBattleIdle, context, {CharStateMove, CharStateDeath, CharStateHit, CharStateAttack, CharStateFall, CharStateBlock, CharStateBattleIdle, CharStateRagdoll});
});

}  // namespace

}  // namespace game
