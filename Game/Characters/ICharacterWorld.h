#pragma once
// What the characters (the hero, the enemies) and their states ask of the running level: its HUD
// layer and camera, the tile size, the threats ahead, the pause count, the ground below a point
// and the level's end. The level implements it and installs it; without one, every answer is
// the one of "no level running" (no HUD, the camera at the origin, no threats, nothing hit).
#include <box2d/box2d.h>

#include "Engine/engine.h"

namespace game {

class CharacterBase;

class ICharacterWorld {
public:
    virtual ~ICharacterWorld() = default;

    // The level's HUD layer, where nodes kept over characters live; null without a level.
    virtual engine::CCNode* GetHudLayer() = 0;
    // The camera node's position (design points); the origin without a level or camera.
    virtual engine::CCPoint GetCameraPosition() = 0;
    // One tile of the level's segments, in metres.
    virtual engine::CCSize GetTileSizeInMetres() = 0;

    // An enemy attack or projectile the character should block now.
    virtual bool HasThreatAhead(CharacterBase* character) = 0;
    // The player steers with on-screen buttons instead of swipes.
    virtual bool IsButtonControl() = 0;
    // How many pauses of the level are open (0 when it runs).
    virtual int GetPauseCounter() = 0;
    // Casts a ray over the level's ground from `from` to `to` (metres); true with the distance
    // to the first hit.
    virtual bool RayCastGround(const b2Vec2& from, const b2Vec2& to, float& distance) = 0;

    // The hero finished climbing: the level's trigger latch opens again.
    virtual void ReleaseTriggerLatch() = 0;
    // The HUD's revive countdown in seconds; 0 hides it.
    virtual void SetHudCountdown(float seconds) = 0;
    // The run is over (the hero lay dead long enough): the level ends.
    virtual void FinishLevel() = 0;
    // The hero took a damaging blow: a running tutorial fails its lesson.
    virtual void OnHeroHurt() = 0;

    // The installed world, or the one of no level.
    static ICharacterWorld& Current();
    // Installs `world` (not owned; null goes back to no level).
    static void Install(ICharacterWorld* world);
};

}  // namespace game
