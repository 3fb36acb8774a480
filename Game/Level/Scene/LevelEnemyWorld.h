#pragma once
// The level's answer to what the enemies ask of it (the hero, the mode, the zone, adding and
// removing objects, the boss), taken from the running level and the game controller.
#include "Game/Enemies/IEnemyWorld.h"

namespace game {

class LevelEnemyWorld final : public IEnemyWorld {
public:
    // Makes the level the enemies' world and the enemy registry the hero's enemies (unless a
    // stand-in is installed).
    static void Install();

    CharacterBase* GetHero() override;
    bool IsSurvival() override;
    bool IsTutorialRunning() override;
    int GetTutorialStepType() override;
    LevelType GetLevelType() override;
    BatchNodeLayer* GetGameLayer() override;
    engine::CCSize GetTileSize() override;
    engine::CCSize GetTileSizeInMetres() override;
    void AddObject(TileMap* segment, GameObject* object, int z) override;
    void RemoveObject(GameObject* object) override;
    CharacterBase* GetBoss(bool spawnWhenMissing) override;
};

}  // namespace game
