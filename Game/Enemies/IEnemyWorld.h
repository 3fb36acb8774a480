#pragma once
// What the enemies need of the level they fight in: the hero, the mode and the tutorial, the zone,
// the game layer and tile size, adding and removing level objects, and the boss. The level installs
// its answer; without one the enemies see no hero and place nothing.
#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

class BatchNodeLayer;
class CharacterBase;
class GameObject;
class TileMap;

class IEnemyWorld {
public:
    // The level's hero; null outside a level.
    virtual CharacterBase* GetHero() = 0;
    virtual bool IsSurvival() = 0;
    virtual bool IsTutorialRunning() = 0;
    // The type of the running tutorial step, -1 when none runs.
    virtual int GetTutorialStepType() = 0;
    virtual LevelType GetLevelType() = 0;
    // Where the level's objects are drawn; may be null.
    virtual BatchNodeLayer* GetGameLayer() = 0;
    // One tile of the segments, design points and metres.
    virtual engine::CCSize GetTileSize() = 0;
    virtual engine::CCSize GetTileSizeInMetres() = 0;
    // Adds the object to the level under the segment (null: under none) at the z order.
    virtual void AddObject(TileMap* segment, GameObject* object, int z) = 0;
    // Queues the object's removal for the next level step.
    virtual void RemoveObject(GameObject* object) = 0;
    // The level's living boss as a character, asking the level for it first when asked to.
    virtual CharacterBase* GetBoss(bool spawnWhenMissing) = 0;

    static IEnemyWorld& Instance();
    // Not owned; null puts back the empty world.
    static void SetInstance(IEnemyWorld* world);

protected:
    ~IEnemyWorld() = default;
};

}  // namespace game
