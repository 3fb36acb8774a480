/*
 * Registers the walk's maker during static initialisation; a walking enemy may attack directly but
 * has to reach its guard through another state.
 */
#include "Game/Enemies/States/EnemyMove.h"

#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateMove, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyMove>(CharStateMove, context, {CharStateDeath, CharStateHit, CharStateAttack, CharStateFall, CharStateBattleIdle});
});

}  // namespace

}  // namespace game
