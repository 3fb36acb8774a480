/*
 * Walks a list of enemy kinds with the index m_next, loading one kind per scheduled update. Start
 * schedules the object only when the list has entries, and the update that loads the last kind
 * calls Stop.
 */
#include "Game/Level/LevelFigurePreloader.h"

#include <utility>

#include "Game/Enemies/EnemySpawner.h"

namespace game {

LevelFigurePreloader* LevelFigurePreloader::Start(std::vector<EnemyType> kinds) {
    auto* preloader = new LevelFigurePreloader(std::move(kinds));
    preloader->autorelease();
    if (!preloader->IsDone()) {
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(preloader, kUpdatePriority,
                                                                                      false);
        preloader->m_scheduled = true;
    }
    return preloader;
}

void LevelFigurePreloader::Stop() {
    // With 5 kinds and 2 loaded the list shrinks to 2, which makes IsDone true.
    m_kinds.resize(m_next);  // the kinds not loaded yet are forgotten
    if (!m_scheduled) return;
    m_scheduled = false;
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

void LevelFigurePreloader::update(float) {
    if (IsDone()) return;
    EnemySpawner::Preload(m_kinds[m_next++]);
    if (IsDone()) Stop();
}

}  // namespace game
