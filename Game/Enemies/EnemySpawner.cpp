#include "Game/Enemies/EnemySpawner.h"

#include "Game/Foundation/Singleton.h"

namespace game {

EnemySpawner* EnemySpawner::Instance() { return HeldInstance<EnemySpawner>(); }

void EnemySpawner::SetCurrentLevel(LevelBase* level) {
    m_level = level;
    m_bossPlaced = false;
    m_chieftainRolled = false;
}

void EnemySpawner::SpawnAt(const std::shared_ptr<GroundObject>&) {}

void EnemySpawner::OnSegmentSpawned() {}

}  // namespace game
