#pragma once
// Receives a segment's level objects; the running level records them, spawns them and removes
// them with their segment.
#include <map>
#include <string>

#include "Engine/Geometry/CCGeometry.h"

namespace game {

class SpriteGameObject;
class TileMap;

class IGroundObjectGenerator {
public:
    // Kinds: 0 pick, 1 trap, 2 enemy, 3 character, 4 obstacle, 5 decor, 6 pickfunc. Properties are
    // keyed by the ids of GroundObject.
    virtual void AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                                 TileMap* segment, std::map<int, std::string> properties) = 0;
    virtual void SpawnGroundObjects() = 0;
    // A sprite object on the segment's tile layer, joined to the level under the segment.
    virtual SpriteGameObject* CreateSprite(const std::string& imageName, int layerZ, int batchZ, TileMap* segment) = 0;
    virtual bool CanReleaseSegment(TileMap* segment) = 0;
    virtual void ReleaseSegment(TileMap* segment) = 0;

protected:
    ~IGroundObjectGenerator() = default;
};

}  // namespace game
