/*
 * Answers the enemies' questions from the game controller, the session's current level and the
 * tile map constants. Nothing is stored here, so hero, zone and layer are those of the moment.
 * Objects handed over go into the current level's object registry, and the boss comes from the
 * same countdown that LevelBossWorld reports to.
 */
#include "Game/Level/Scene/LevelEnemyWorld.h"

#include "Game/Bosses/Boss.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Scene/GameLayer.h"

namespace game {

void LevelEnemyWorld::Install() {
    // Static, so the installed pointer stays valid for the rest of the program.
    static LevelEnemyWorld world;
    IEnemyWorld::SetInstance(&world);
    IEnemyQueries::SetDefault(&EnemyRegistry::Instance());
}

CharacterBase* LevelEnemyWorld::GetHero() { return GameController::Instance().GetHero(); }

bool LevelEnemyWorld::IsSurvival() { return GameController::Instance().IsSurvival(); }

bool LevelEnemyWorld::IsTutorialRunning() { return GameController::Instance().GetTutorial().IsRunning(); }

int LevelEnemyWorld::GetTutorialStepType() { return GameController::Instance().GetTutorial().GetStepType(); }

LevelType LevelEnemyWorld::GetLevelType() {
    if (LevelBase* level = LevelSession::Instance().GetCurrentLevel()) return level->GetZone();
    // With no current level the zone comes from the type the session holds, so the caller gets a
    // value in both cases.
    return static_cast<LevelType>(LevelSession::Instance().GetCurrentLevelType());
}

BatchNodeLayer* LevelEnemyWorld::GetGameLayer() {
    LevelBase* level = LevelSession::Instance().GetCurrentLevel();
    return level != nullptr ? level->GetLayers().GetGameLayer() : nullptr;
}

engine::CCSize LevelEnemyWorld::GetTileSize() { return TileMap::TileSize; }

engine::CCSize LevelEnemyWorld::GetTileSizeInMetres() { return TileMap::TileSizeInMetres; }

void LevelEnemyWorld::AddObject(TileMap* segment, GameObject* object, int z) {
    // With no current level the object is not registered, and the caller is not told.
    if (LevelBase* level = LevelSession::Instance().GetCurrentLevel())
        level->GetObjectRegistry().AddObject(segment, object, z);
}

void LevelEnemyWorld::RemoveObject(GameObject* object) {
    // The segment is not needed here: the registry finds the object by its pointer alone.
    if (LevelBase* level = LevelSession::Instance().GetCurrentLevel())
        level->GetObjectRegistry().RemoveObject(object);
}

CharacterBase* LevelEnemyWorld::GetBoss(bool spawnWhenMissing) {
    BossCountdown& countdown = GameController::Instance().GetBossCountdown();
    // Spawns only on request and only when the countdown has no boss, so repeated calls do not
    // replace a living one.
    if (countdown.GetBoss() == nullptr && spawnWhenMissing) countdown.Spawn();
    // Read again because Spawn may have changed it. The result can still be null: the cast passes
    // null through and also gives null for a boss that is not a CharacterBase.
    return dynamic_cast<CharacterBase*>(countdown.GetBoss());
}

}  // namespace game
