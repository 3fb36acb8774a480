/*
 * Registers the guard's maker during static initialisation; an enemy may strike straight from its
 * guard, but not walk from it.
 */
#include "Game/Enemies/States/EnemyBlock.h"

#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateBlock, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyBlock>(CharStateBlock, context, {CharStateDeath, CharStateHit, CharStateAttack, CharStateFall, CharStateBattleIdle});
});

}  // namespace

}  // namespace game
