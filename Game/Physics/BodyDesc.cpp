/*
 * Collects a body definition and its fixtures, then turns them into a Box2D body. The Add methods
 * all end in AddShape, which appends to three parallel lists (definitions, shapes, validity) and
 * makes the new entry current; the setters and tags then act on that entry. CreateBody walks the
 * lists by index and skips the invalid entries. The description must keep its shapes until then,
 * since the definitions only point at them.
 */
#include "Game/Physics/BodyDesc.h"

#include <cmath>
#include <stdexcept>

#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/SvgLoader/PolygonShape.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/SvgLoader/XmlElement.h"

namespace game {
namespace {

b2FixtureDef DefaultFixture() {
    b2FixtureDef def;
    def.friction = 0.2f;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    return def;
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

BodyDesc::BodyDesc() {
    m_bodyDef.type = b2_staticBody;
    m_bodyDef.position.Set(0.0f, 0.0f);
    m_bodyDef.angle = 0.0f;
    m_bodyDef.linearDamping = 0.0f;
    m_bodyDef.angularDamping = 0.0f;
    m_bodyDef.allowSleep = true;
    m_bodyDef.awake = true;
    m_bodyDef.fixedRotation = false;
    m_bodyDef.bullet = false;
    m_bodyDef.enabled = true;
    m_bodyDef.gravityScale = 1.0f;
    // Gives setters called before the first shape something to write to; these values are not
    // carried over to later shapes.
    m_spare = DefaultFixture();
}

BodyDesc::~BodyDesc() = default;

void BodyDesc::AddShape(std::unique_ptr<b2Shape> shape, bool valid) {
    // Read before the push, so it is the index of the new entry: with two fixtures present the
    // third gets 2.
    m_current = static_cast<int>(m_fixtures.size());
    b2FixtureDef def = DefaultFixture();
    // Taken before the pointer is moved away. The shape itself stays at its heap address when the
    // lists grow, so this pointer remains good.
    def.shape = shape.get();
    m_shapes.push_back(std::move(shape));
    m_fixtures.push_back(def);
    m_valid.push_back(valid);
}

void BodyDesc::AddPolygon(const std::vector<b2Vec2>& points) {
    auto shape = std::make_unique<b2PolygonShape>();
    const bool valid = Phx::SetPolygon(*shape, points.data(), static_cast<int>(points.size()));
    AddShape(std::move(shape), valid);
}

void BodyDesc::AddBox(float halfWidth, float halfHeight, const b2Vec2& centre, float angle) {
    auto shape = std::make_unique<b2PolygonShape>();
    // A NaN size already fails the comparison with zero; Finite adds the infinite sizes and a bad
    // centre or angle.
    const bool valid = halfWidth > 0.0f && halfHeight > 0.0f && Finite(halfWidth) && Finite(halfHeight) &&
                       Finite(centre.x) && Finite(centre.y) && Finite(angle);
    if (valid)
        shape->SetAsBox(halfWidth, halfHeight, centre, angle);
    else
        ReportErrorToPlatform(std::runtime_error("Physics: box of half size " + std::to_string(halfWidth) + " x " +
                                                 std::to_string(halfHeight) + " cannot be built"),
                              "Building a box shape", "BodyDesc::AddBox", __LINE__);
    // An invalid box is added as well, so the setters that follow change its entry and not the
    // previous shape's.
    AddShape(std::move(shape), valid);
}

void BodyDesc::AddCircle(float radius, const b2Vec2& centre) {
    auto shape = std::make_unique<b2CircleShape>();
    const bool valid = radius > 0.0f && Finite(radius) && Finite(centre.x) && Finite(centre.y);
    shape->m_radius = radius;
    shape->m_p = centre;
    AddShape(std::move(shape), valid);
}

void BodyDesc::AddSvgShape(const XmlElement* outline, const XmlElement* origin) {
    auto shape = std::make_unique<b2PolygonShape>();
    const int before = shape->m_count;
    if (outline != nullptr) {
        // Without an origin element the outline is measured from (0, 0).
        const b2Vec2 originPoint = origin != nullptr ? origin->GetPosition() : b2Vec2(0.0f, 0.0f);
        outline->SetShape(*shape, m_bodyDef, true, originPoint);
    }
    // The outline filled the shape only when it could (three points at least, a usable outline).
    const bool valid = outline != nullptr && shape->m_count >= 3 && shape->m_count != before;
    AddShape(std::move(shape), valid);
}

void BodyDesc::SetFixtureUserData(std::unique_ptr<std::string> tag) {
    // Before the first shape there is no index to file the tag under, so it is dropped.
    if (m_current < 0) return;
    m_tags[m_current] = std::move(tag);
}

// The reference is good only until the next shape is added, because the list may then move its
// elements.
b2FixtureDef& BodyDesc::CurrentFixture() {
    return m_current < 0 ? m_spare : m_fixtures[static_cast<size_t>(m_current)];
}

void BodyDesc::SetSensorFilter(uint16_t category, uint16_t mask) {
    b2FixtureDef& f = CurrentFixture();
    f.filter.groupIndex = 0;
    f.filter.categoryBits = category;
    f.filter.maskBits = mask;
    f.isSensor = true;
}

// Density and the sensor flag are left alone: a fixture made a sensor earlier stays one, and
// density stays 0 unless set through CurrentFixture.
void BodyDesc::SetCurrentFixture(float friction, float restitution, uint16_t category, uint16_t mask) {
    b2FixtureDef& f = CurrentFixture();
    f.friction = friction;
    f.restitution = restitution;
    f.filter.categoryBits = category;
    f.filter.maskBits = mask;
    f.filter.groupIndex = 0;
}

b2Body* BodyDesc::CreateBody(PhxEntity* entity) {
    b2Body* body = PhysicsWorld::CreateBody(m_bodyDef);
    if (body == nullptr) return nullptr;
    for (size_t i = 0; i < m_fixtures.size(); ++i) {
        auto record = std::make_unique<FixtureUserData>();
        record->entity = entity;
        auto tag = m_tags.find(static_cast<int>(i));
        if (tag != m_tags.end()) {
            // The tag moves into the record, so it is handed over once: a second body made from
            // the same description has no tags.
            record->tag = std::move(tag->second);
            m_tags.erase(tag);
        }
        // Leaving the iteration here frees the record, as no fixture will carry it.
        if (!m_valid[i]) continue;
        b2FixtureDef def = m_fixtures[i];
        // The record goes along as a plain integer. Box2D never deletes user data, so whoever
        // destroys the fixture has to free it.
        def.userData.pointer = reinterpret_cast<uintptr_t>(record.release());
        body->CreateFixture(&def);
    }
    // Comes after the loop because adding a fixture with density makes Box2D compute the mass
    // anew.
    if (body->GetType() == b2_dynamicBody && body->GetMass() == 0.0f) {
        // Density-free dynamic bodies weigh one kilogram, centred on the body origin.
        b2MassData mass{1.0f, b2Vec2(0.0f, 0.0f), 0.0f};
        body->SetMassData(&mass);
    }
    return body;
}

}  // namespace game
