#pragma once
// Receives a segment's ground outlines; the running level makes static ground bodies of them.
#include <vector>

#include <box2d/box2d.h>

namespace game {

class TileMap;

class ICollisionGenerator {
public:
    // `points` in metres, convex, counter-clockwise. Nothing is made when `skip` is set.
    virtual void AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) = 0;
    virtual void RemoveCollisions(TileMap* segment) = 0;

protected:
    ~ICollisionGenerator() = default;
};

}  // namespace game
