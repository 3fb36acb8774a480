/*
 * Turns segment outlines into ground bodies, keeps them in one map keyed by segment, and casts
 * rays over them. AddCollision builds an entity and hands it to InsertCollisionEntity, which other
 * code can also call with entities of its own. The map shares ownership of its entities, so
 * dropping a segment's entry lets go of them together. Rays look through every segment, not just
 * one.
 */
#include "Game/Level/Scene/LevelGroundCollisions.h"

#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {
namespace {

// The bottom of the entity's first fixture (metres); the entity's body must exist.
float LowerBound(const PhxEntity& entity) {
    const b2Body* body = entity.GetBody();
    const b2Fixture* fixture = body != nullptr ? body->GetFixtureList() : nullptr;
    // An entity without a fixture counts as having its bottom at 0.
    return fixture != nullptr ? PhysicsWorld::FixtureBounds(fixture).lowerBound.y : 0.f;
}

}  // namespace

void LevelGroundCollisions::AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) {
    if (skip) return;
    auto entity = std::make_shared<PhxEntity>(PhxKindGround, nullptr);
    PhxEnvironment description(points);
    entity->CreateBody(description);
    // An entity whose body could not be made is dropped here and freed with the last shared
    // pointer.
    if (entity->GetBody() == nullptr) return;
    InsertCollisionEntity(entity, segment);
}

// Erasing an unknown segment does nothing. An entity that someone else still shares outlives its
// entry.
void LevelGroundCollisions::RemoveCollisions(TileMap* segment) { m_bySegment.erase(segment); }

void LevelGroundCollisions::InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) {
    if (entity == nullptr) return;
    auto it = m_bySegment.find(segment);
    if (it == m_bySegment.end()) {
        m_bySegment[segment].push_back(std::move(entity));
        return;
    }
    std::vector<std::shared_ptr<PhxEntity>>& list = it->second;
    const float lower = entity->GetBody() != nullptr ? LowerBound(*entity) : 0.f;
    for (auto at = list.begin(); at != list.end(); ++at) {
        const PhxEntity& other = **at;
        // Other kinds and entities without a body may sit in the list, but they are stepped over
        // and give no place to insert at.
        if (other.GetKind() != PhxKindGround || other.GetBody() == nullptr) continue;
        // With bottoms 5 and 2 in the list, a new 3 goes in before the 2, giving 5, 3, 2. Because
        // of >=, an equal bottom goes ahead of the older one.
        if (lower >= LowerBound(other)) {
            list.insert(at, std::move(entity));
            return;
        }
    }
    list.push_back(std::move(entity));
}

bool LevelGroundCollisions::RayCastGround(const b2Vec2& from, const b2Vec2& to, float& distance) const {
    distance = 0.f;
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    // Limits the ray to the stretch between the two points; a fraction of 1 is the end point.
    input.maxFraction = 1.f;
    // The nearest hit, not the first: segments are keyed by their address, so "first" would
    // depend on where the allocator put them and a run could differ between builds.
    bool hit = false;
    float nearest = 1.f;
    for (const auto& [segment, list] : m_bySegment) {
        for (const std::shared_ptr<PhxEntity>& entity : list) {
            // Only ground stops the ray, though a segment's list may hold other kinds.
            if (entity == nullptr || entity->GetKind() != PhxKindGround) continue;
            const b2Body* body = entity->GetBody();
            const b2Fixture* fixture = body != nullptr ? body->GetFixtureList() : nullptr;
            if (fixture == nullptr) continue;
            b2RayCastOutput output;
            if (fixture->GetShape()->RayCast(&output, input, body->GetTransform(), 0) &&
                (!hit || output.fraction < nearest)) {
                hit = true;
                nearest = output.fraction;
            }
        }
    }
    // The fraction is scaled by the ray's length: a ray 10 long hit at 0.25 gives 2.5. On a miss
    // `distance` stays at the 0 set above.
    if (hit) distance = (to - from).Length() * nearest;
    return hit;
}

}  // namespace game
