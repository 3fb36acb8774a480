/*
 * Registers the hit reaction's maker during static initialisation; the state lists itself, so a
 * further blow may start the reaction anew.
 */
#include "Game/Enemies/States/EnemyHit.h"

#include "Game/Characters/EnemyStateFactory.h"

namespace game {

namespace {

const bool kRegistered = EnemyStateFactory::Instance().Register(CharStateHit, [](std::unique_ptr<EnemyStateContext>& context) {
    return EnemyState::Make<EnemyHit>(CharStateHit, context, {CharStateDeath, CharStateHit, CharStateFall, CharStateBlock, CharStateBattleIdle, CharStateRagdoll});
});

}  // namespace

}  // namespace game
