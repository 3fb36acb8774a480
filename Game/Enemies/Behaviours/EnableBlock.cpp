/*
 * Times the enemy's guard: the wait builds up over idle steps and restarts with a newly drawn
 * interval once a block begins.
 */
#include "Game/Enemies/Behaviours/EnableBlock.h"

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"

namespace game {

void EnableBlock::OnEnter(const std::shared_ptr<void>&) {
    // A later entry keeps a nonzero interval and the time already waited.
    if (m_interval == 0.0f) m_interval = m_owner->GetBlockInterval();
}

int EnableBlock::Update(float dt) {
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    // The range is asked last: it is the dearest question.
    if (hero != nullptr && m_elapsed >= m_interval && hero->GetCurrentStateId() != CharStateResurrection &&
        !m_owner->SkipsBlock() && EnemyRegistry::Instance().IsInAttackRange(m_owner, hero, 0.0f)) {
        m_owner->SetState(CharStateBlock);
        m_elapsed = 0.0f;
        m_interval = m_owner->GetBlockInterval();
        return 1;
    }
    // Runs on while the hero is out of range, so he may meet a block on stepping in.
    m_elapsed += dt;
    return 0;
}

}  // namespace game
