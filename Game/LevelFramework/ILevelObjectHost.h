#pragma once
// What the level's object kinds (traps, pickables, projectiles) ask of the running level: the
// layers they draw into, where they are filed, the HUD, the hero, the camera, the mode and zone and
// the pause counter. The level installs itself while it exists; without a host (menus, tests that
// do not care) the kinds place nothing and read defaults.
#include <string>
#include <vector>

#include "Engine/engine.h"

struct b2Body;

namespace game {

class BatchNodeLayer;
class CharacterBase;
class GameObject;
class IThreat;
class TileMap;

class ILevelObjectHost {
public:
    virtual ~ILevelObjectHost() = default;

    // The level's gameplay layer (pool stock, particle reference node), or null.
    virtual BatchNodeLayer* GetObjectLayer() = 0;
    // The batch layer of a segment, in the segment's own coordinates, or null.
    virtual BatchNodeLayer* GetSegmentLayer(TileMap* segment) = 0;
    // Files the object under its segment and type name and updates it every fixed step.
    virtual void AddLevelObject(TileMap* segment, GameObject* object, int z) = 0;
    // Files an object the hero's stand and block states watch for, until it is taken back (when it
    // leaves the level or goes). Not owned.
    virtual void AddThreat(IThreat* threat) {}
    virtual void RemoveThreat(IThreat* threat) {}
    // The tile size of the segment being built (design points).
    virtual engine::CCSize GetTileSize() = 0;

    // The HUD layer (warning signs), or null; the "+{0}" popup at the life counter.
    virtual engine::CCNode* GetHudLayer() = 0;
    virtual void QueueHudLife(int amount) = 0;

    // The running level's hero, or null.
    virtual CharacterBase* GetHero() = 0;
    // The hero's "hero_torso" part in the object layer's coordinates (design points).
    virtual engine::CCPoint GetHeroTorsoPosition() = 0;
    // False while the hero climbs, resurrects or is immortal (or there is none).
    virtual bool IsHeroVulnerable() = 0;
    // The hero's current main body, or null.
    virtual b2Body* GetHeroBody() = 0;

    // A vertical camera shake from a source (design points) over `duration` seconds.
    virtual void ShakeCamera(float duration, const engine::CCPoint& source, float amplitude) = 0;
    // The x of the camera's view, its left edge in the level (design points).
    virtual float GetCameraX() { return 0.0f; }
    // Pans the camera over `duration` seconds (at once for 0 or less) to where it follows a hero
    // standing at the point (design points).
    virtual void MoveCameraToHeroAt(float duration, const engine::CCPoint& heroPoint) = 0;

    // 0 adventure, 1 survival.
    virtual int GetGameMode() = 0;
    // The running zone: 1 city, 2 forest, 3 cave, 4 swamp, 5 none.
    virtual int GetZone() = 0;
    // The level does not step while this is above 0.
    virtual int GetPauseCounter() = 0;
    // The level's tint colour of the index, or the default packed as 0x00BBGGRR.
    virtual engine::ccColor3B GetLevelColor(int index, unsigned defaultColor) {
        (void)index;
        return engine::ccc3(defaultColor & 0xFF, (defaultColor >> 8) & 0xFF, (defaultColor >> 16) & 0xFF);
    }

    // The installed host, or null.
    static ILevelObjectHost* Current();
    // Not owned; null removes it.
    static void SetCurrent(ILevelObjectHost* host);
};

}  // namespace game
