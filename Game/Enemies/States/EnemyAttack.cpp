/*
 * Registers the attack state's maker during static initialisation; an attacker must pass through
 * battle idle before it can move again.
 */
#include "Game/Enemies/States/EnemyAttack.h"

#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateAttack, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyAttack>(CharStateAttack, context, {CharStateDeath, CharStateHit, CharStateFall, CharStateBlock, CharStateBattleIdle});
});

}  // namespace

}  // namespace game
