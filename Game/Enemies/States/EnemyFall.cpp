/*
 * Registers the fall's maker during static initialisation; a falling enemy can neither attack nor
 * block before it has left this state.
 */
#include "Game/Enemies/States/EnemyFall.h"

#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateFall, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyFall>(CharStateFall, context, {CharStateDeath, CharStateHit, CharStateBattleIdle});
});

}  // namespace

}  // namespace game
