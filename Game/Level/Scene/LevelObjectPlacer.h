#pragma once
// Turns a segment's "obstacle" objects into obstacles: by the names the object lists (one drawn at
// random, then one of the kinds enabled in this level under it) or, for "obstacleplaceholder", by a
// kind that fits the object's size in the level's zone. The obstacle joins the level under the
// object's segment.
#include <memory>

namespace game {

class GroundObject;
class LevelBase;

class LevelObjectPlacer {
public:
    explicit LevelObjectPlacer(LevelBase* level) : m_level(level) {}

    // At each level load: which kinds this level allows.
    void Reset();
    // A property 18 without "," throws "String invalid format.".
    void Place(const std::shared_ptr<GroundObject>& object);

private:
    LevelBase* m_level;  // the owner
};

}  // namespace game
