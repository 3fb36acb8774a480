#pragma once
// What the obstacles and decorations need of the running level, its hero and its run: the tile
// size, the segment's ground list, the hero's climb and slide-reset sensors, the level's tint
// colours and object layer, and for the end-of-level totem the run's mode, the hero and the level's
// end. The level implements it; obstacles reach it through their context, never through the level.
#include <memory>
#include <string>

#include "Engine/engine.h"

namespace game {

class BatchNodeLayer;
class GameObject;
class GroundObject;
class IAttacker;
class FTCCharacter;
class ParticleSystemQuad;
class PhxEntity;
class TileMap;
struct FTCAnimationHandle;

class IObstacleWorld {
public:
    static constexpr int kModeAdventure = 0;
    static constexpr int kModeSurvival = 1;

    virtual ~IObstacleWorld() = default;

    // --- The level being built ---------------------------------------------------------------
    // The tile width and height of the segment being built (design points).
    virtual engine::CCSize GetTileSize() = 0;
    // The level's zone (LevelType).
    virtual int GetZone() = 0;
    // The level's tint colour under the index, or the default (packed as 0x00BBGGRR).
    virtual engine::ccColor3B GetLevelColor(int index, unsigned defaultColor) = 0;
    // Keeps the ground entity with the segment's ground until the segment is released.
    virtual void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) = 0;
    // A sensor for the hero made by the level's trigger placer ("climb" or "slidereset"; `tall`
    // asks for the tall climb box), its body at the origin; null when the level has no placer.
    virtual std::unique_ptr<PhxEntity> CreateHeroTrigger(const std::string& name, bool tall) = 0;
    // The layer the level's objects and its hero are on.
    virtual BatchNodeLayer* GetObjectLayer() = 0;
    // Joins the object to the object layer at z, the level's update list and the segment.
    virtual void AddObject(TileMap* segment, GameObject* object, int z) = 0;
    // A level object as the level's error reports name it (kind, value, place, segment file).
    virtual std::string Describe(const GroundObject& object) = 0;
    // Hands a particle system to the level's particle batches at z.
    virtual void AddParticles(ParticleSystemQuad* system, int z) = 0;

    // --- The run -------------------------------------------------------------------------------
    virtual int GetGameMode() = 0;
    virtual bool IsBossKilled() = 0;
    // The level's pause count (raised by each pause, lowered by each resume, never below 0).
    virtual int GetPauseCount() = 0;
    // Calms every living enemy (back to idle).
    virtual void CalmEnemies() = 0;
    // The level's end reached: adventure shows the level-finished menu, survival goes on.
    virtual void CompleteLevel() = 0;

    // --- The hero ------------------------------------------------------------------------------
    virtual bool HasHero() = 0;
    // The hero node's position (design points).
    virtual engine::CCPoint GetHeroPosition() = 0;
    // Asks the hero to brake to a standstill that is not the player's own, and hides his
    // immortality glow.
    virtual void StopHero() = 0;
    // The hero stands in his running-idle state and has come to rest.
    virtual bool IsHeroAtRest() = 0;
    // Starts the hero's touch animation; null without a hero.
    virtual FTCAnimationHandle* PlayHeroTouch() = 0;
    // The hero's animated figure, or null.
    virtual FTCCharacter* GetHeroFigure() = 0;
    // Strikes the hero down: his death state, with the attacker named in the blow.
    virtual void StrikeHero(IAttacker* attacker) = 0;
};

}  // namespace game
