#include "Game/Enemies/Behaviours/EnableAttack.h"

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"

namespace game {

int EnableAttack::Update(float) {
    IEnemyWorld& world = IEnemyWorld::Instance();
    CharacterBase* hero = world.GetHero();
    if (hero == nullptr) return 0;
    // The cheap refusals first: the range is the dearest question and most steps ask it in vain.
    const CharacterStateId heroState = hero->GetCurrentStateId();
    if (heroState == CharStateResurrection || heroState == CharStateClimb) return 0;
    if (m_checkEnergy && m_owner->IsTired()) return 0;
    if (world.IsTutorialRunning() && world.GetTutorialStepType() == BlockedTutorialStep) return 0;
    if (!EnemyRegistry::Instance().IsInAttackRange(m_owner, hero, 0.0f)) return 0;
    auto data = std::make_shared<AttackData>();
    data->target = hero;
    data->attacker = m_owner;
    data->zone = m_owner->SelectTargetZone(hero);
    m_owner->SetState(CharStateAttack, data);
    return 1;
}

}  // namespace game
