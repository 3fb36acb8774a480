#pragma once
// The level's ground: each segment's static ground bodies, made from the outlines its tile map
// hands over and let go with the segment, and the rays the characters cast over them.
#include <map>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "Game/LevelFramework/ICollisionGenerator.h"

namespace game {

class PhxEntity;
class TileMap;

class LevelGroundCollisions : public ICollisionGenerator {
public:
    void AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) override;
    void RemoveCollisions(TileMap* segment) override;
    // Keeps the entity with the segment's ground, the list ordered by the bottom of the entities'
    // first fixtures, highest first.
    void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment);
    // The nearest ground hit of the ray (metres); `distance` the length to it.
    bool RayCastGround(const b2Vec2& from, const b2Vec2& to, float& distance) const;
    const std::map<TileMap*, std::vector<std::shared_ptr<PhxEntity>>>& GetBySegment() const { return m_bySegment; }
    void Clear() { m_bySegment.clear(); }

private:
    std::map<TileMap*, std::vector<std::shared_ptr<PhxEntity>>> m_bySegment;
};

}  // namespace game
