#include "Game/Obstacles/Obstacle.h"

#include <utility>
#include <vector>

#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr float kDefaultTile = 36.0f;       // design points: the tile of every shipped segment
constexpr float kTallClimbAbove = 3.0f;     // tiles: a box top higher than this gets the tall sensor
constexpr float kClimbBelowTop = 0.05f;     // metres between the box top and the climb sensor's top
constexpr float kSlideResetBefore = 1.0f;   // metres before the box's left face

b2Vec2 Metres(float x, float y) {
    const engine::CCSize m = ScreenUtils::ScreenToPhysicsVector(engine::CCSize(x, y));
    return b2Vec2(m.width, m.height);
}

// The width and height of the first fixture's bounding box (metres), polygon skin included.
b2Vec2 FixtureExtent(const PhxEntity& entity) {
    const b2Body* body = entity.GetBody();
    const b2Fixture* fixture = body != nullptr ? body->GetFixtureList() : nullptr;
    if (fixture == nullptr) return b2Vec2(0.0f, 0.0f);
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    return box.upperBound - box.lowerBound;
}

void PlaceBody(PhxEntity* entity, const b2Vec2& at) {
    if (entity != nullptr && entity->GetBody() != nullptr) PhysicsWorld::SetTransform(entity->GetBody(), at, 0.0f);
}

}  // namespace

Obstacle::Obstacle(std::unique_ptr<ObstacleContext>& context)
    : GameObject(context->layer), m_context(std::move(context)) {
    PropertyParser::Parse(m_properties, m_context->properties);
}

Obstacle::~Obstacle() {
    m_collision.reset();  // the segment's ground list may hold it on
    m_slideReset.reset();
    m_climb.reset();
}

engine::CCSize Obstacle::GetTileSize() const {
    if (m_context->world != nullptr) return m_context->world->GetTileSize();
    return engine::CCSize(kDefaultTile, kDefaultTile);
}

void Obstacle::CreatePhysics(const engine::CCSize& size, const engine::CCPoint& centre) {
    const engine::CCSize tile = GetTileSize();
    const b2Vec2 s = Metres(size.width * tile.width, size.height * tile.height);
    const b2Vec2 c = Metres(centre.x * tile.width, centre.y * tile.height);
    if (s.x <= 0.0f || s.y <= 0.0f) return;  // nothing laid out: no box can be that small

    // The box, as a polygon around its centre relative to the body's origin (the obstacle's).
    const float l = c.x - s.x / 2, r = c.x + s.x / 2, b = c.y - s.y / 2, t = c.y + s.y / 2;
    PhxEnvironment box(std::vector<b2Vec2>{{l, b}, {r, b}, {r, t}, {l, t}});
    m_collision = std::make_shared<PhxEntity>(PhxKindGround, nullptr);
    m_collision->CreateBody(box);
    IObstacleWorld* world = m_context->world;
    if (world != nullptr) world->InsertCollisionEntity(m_collision, m_context->segment);

    if (!m_context->climbable || world == nullptr) return;
    m_tallClimb = (centre.y + size.height / 2) > kTallClimbAbove;
    m_climb = world->CreateHeroTrigger("climb", m_tallClimb);
    if (m_climb != nullptr) {
        const b2Vec2 extent = FixtureExtent(*m_climb);
        m_climbOffset.Set(c.x - s.x / 2 - extent.x / 4, c.y + s.y / 2 - extent.y / 2 - kClimbBelowTop);
    }
    m_slideReset = world->CreateHeroTrigger("slidereset", false);
    if (m_slideReset != nullptr) {
        const b2Vec2 extent = FixtureExtent(*m_slideReset);
        m_slideResetOffset.Set(c.x - s.x / 2 - kSlideResetBefore, extent.y / 2);
    }
}

void Obstacle::setPosition(const engine::CCPoint& position) {
    GameObject::setPosition(position);
    const engine::CCPoint p = ScreenUtils::ScreenToPhysics(position);
    const b2Vec2 at(p.x, p.y);
    PlaceBody(m_climb.get(), at + m_climbOffset);
    PlaceBody(m_slideReset.get(), at + m_slideResetOffset);
    PlaceBody(m_collision.get(), at);
    if (m_sprite != nullptr)
        m_sprite->setPosition(engine::CCPoint(m_context->position.x + m_spriteOffset.x,
                                              m_context->position.y + m_spriteOffset.y));
}

}  // namespace game
