#pragma once
// The construction record of one obstacle, made by the level-object placement and taken over by
// the obstacle's constructor, which keeps it for the obstacle's lifetime.
#include <string>

#include "Engine/engine.h"

namespace game {

class BatchNodeLayer;
class IObstacleWorld;
class TileMap;

struct ObstacleContext {
    ObstacleContext(const engine::CCSize& size, int zoneKind, bool fixed, bool climbable, const std::string& properties,
                    BatchNodeLayer* layer, const engine::CCPoint& position, bool flag)
        : flag(flag), size(size), zoneKind(zoneKind), fixed(fixed), climbable(climbable), properties(properties),
          layer(layer), position(position) {}

    bool flag;              // the placement always passes false
    engine::CCSize size;    // from the level data
    int zoneKind;           // LevelType of the level being built
    bool fixed;             // keeps the placement it was given
    bool climbable;         // gets a climbable top
    std::string properties; // the level data's "props" text
    BatchNodeLayer* layer;  // the segment's tile layer, which carries the obstacle's pictures (not owned)
    engine::CCPoint position;
    TileMap* segment = nullptr;  // the segment that holds the obstacle (not owned); layer is its tile layer
    IObstacleWorld* world = nullptr;  // the running level (not owned); null outside a level
    std::string origin;               // the level object and its segment, as reports name them
};

}  // namespace game
