#pragma once
// What the level's trigger placer needs of the running level, its hero, the hero controller, the
// game controller, the segment streamer and the run statistics. The level implements it and
// forwards each call to the object that owns the behaviour.
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "Engine/engine.h"

namespace game {

class GroundObject;
class PhxEntity;
class TileMap;

class ITriggerPlacerHost {
public:
    virtual ~ITriggerPlacerHost() = default;

    // How reports name an object of a segment: its kind, value, place and the segment's file.
    virtual std::string DescribeSegmentObject(const GroundObject& object) = 0;

    // --- The hero ---------------------------------------------------------------------------
    // The hero's current state id (a CharacterStateId); 0 without a hero.
    virtual int GetHeroStateId() = 0;
    // The hero's entities: 0 main body, 1 second body, 2 ragdoll probe; null for others.
    virtual PhxEntity* GetHeroEntity(int index) = 0;
    // Changes the hero's state at once with the state's data; false when refused.
    virtual bool SetHeroState(int stateId, std::shared_ptr<void> data) = 0;
    // The jump state's rising flag.
    virtual bool IsHeroJumpRising() = 0;
    // The hero's main body's first fixture overlaps the box (touching edges count).
    virtual bool HeroOverlaps(const b2AABB& box) = 0;
    // Puts the hero's node at the point (design points) and his body under it.
    virtual void PlaceHero(const engine::CCPoint& position) = 0;
    // Ends a running ragdoll of the hero (stand up at once).
    virtual void StandHeroUp() = 0;
    // The hero's main body, or null.
    virtual b2Body* GetHeroBody() = 0;
    // Where the camera keeps the hero's focus point (screen points).
    virtual engine::CCPoint GetHeroScreenAnchor() = 0;

    // --- The hero controller -------------------------------------------------------------------
    virtual void SetHeroInputEnabled(bool enabled) = 0;
    virtual void SetHeroLookDirection(int direction) = 0;
    virtual void MoveCameraTo(float duration, const engine::CCPoint& point) = 0;

    // --- The game controller -------------------------------------------------------------------
    virtual void OnTutorialStart() = 0;
    virtual void OnTutorialFinish() = 0;
    virtual void OnTutorialFailed() = 0;
    virtual void OnTutorialCheckpoint(int kind) = 0;
    virtual int GetPauseCount() = 0;

    // --- The level, its segments and the run ------------------------------------------------------
    // Keeps the entity with the segment's ground entities until the segment is released.
    virtual void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) = 0;
    virtual void ShowTutorialPrompt(int code) = 0;
    // Offers the revive or ends the run.
    virtual void OnGameOver() = 0;
    // The HUD layer the death-zone blackout is added to.
    virtual engine::CCNode* GetHudLayer() = 0;
    // The streamer's current segment, or null.
    virtual TileMap* GetCurrentSegment() = 0;
    // The segment's position raised by its first edge height (design points).
    virtual engine::CCPoint GetSegmentStart(TileMap* segment) = 0;
    // The tile size of the segment built last, in design points and in metres.
    virtual engine::CCSize GetTileSize() = 0;
    virtual engine::CCSize GetTileSizeInMetres() = 0;
    // The run's hero health becomes 0.
    virtual void SetRunDead() = 0;
};

}  // namespace game
