/*
 * Ties the base loader's running index to a list of enemy kinds; IsLoaded is not overridden, so
 * each kind takes a frame.
 */
#include "Game/Level/Preload/LevelFigurePreloader.h"

#include <utility>

#include "Game/Enemies/EnemySpawner.h"

namespace game {

LevelFigurePreloader* LevelFigurePreloader::Start(std::vector<EnemyType> kinds) {
    auto* preloader = new LevelFigurePreloader(std::move(kinds));
    preloader->autorelease();
    preloader->ScheduleIfPending();
    return preloader;
}

void LevelFigurePreloader::Load(size_t index) { EnemySpawner::Preload(m_kinds[index]); }

}  // namespace game
