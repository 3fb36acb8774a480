#include "Game/Bosses/Boss.h"

#include "Game/Bosses/IBossWorld.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

Boss::Boss(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context, const std::string& name)
    : Enemy(descriptor, std::move(context), name), m_bossDescriptor(descriptor) {
    m_hero = IEnemyWorld::Instance().GetHero();
}

Boss::~Boss() { IBossWorld::Instance().OnBossRemoved(this); }

void Boss::Update(float dt) {
    Enemy::Update(dt);
    // Asked again every step until the level has queued it; a second request is ignored there.
    if (m_finished && !IsOnScreen()) IEnemyWorld::Instance().RemoveObject(this);
}

bool Boss::OnKilled() {
    IBossWorld::Instance().OnBossKilled(this);
    RunStatistics::Instance().OnBossKilled(static_cast<BossType>(m_bossDescriptor.bossType), GetLevel());
    m_finished = true;
    return true;
}

}  // namespace game
