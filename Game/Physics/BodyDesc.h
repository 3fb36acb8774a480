#pragma once
// A Box2D body before it exists: the body definition, the fixture definitions with the shapes they
// own, and an optional text tag per fixture. PhxEntity::CreateBody turns it into a body of the one
// world; each kind of body of the game is a small class deriving from it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

namespace game {

class PhxEntity;
class XmlElement;

class BodyDesc {
public:
    BodyDesc();
    virtual ~BodyDesc();
    BodyDesc(const BodyDesc&) = delete;
    BodyDesc& operator=(const BodyDesc&) = delete;

    // Makes the body and its fixtures, each fixture with a record naming `entity` and its tag.
    // A dynamic body whose fixtures have no density gets mass 1 (no rotational inertia).
    virtual b2Body* CreateBody(PhxEntity* entity);

    // Each adds one shape with a default fixture (friction 0.2, no restitution or density, category
    // 0x0001, mask 0xFFFF), which becomes the current fixture. Lengths in metres, angles in radians.
    // A shape that cannot be built (a degenerate outline or box) keeps its definition current but
    // makes no fixture.
    void AddPolygon(const std::vector<b2Vec2>& points);
    void AddBox(float halfWidth, float halfHeight, const b2Vec2& centre, float angle);
    void AddCircle(float radius, const b2Vec2& centre);
    // A polygon filled by the outline element, centred on the origin element's position.
    void AddSvgShape(const XmlElement* outline, const XmlElement* origin);

    // Tags the current fixture, replacing an earlier tag.
    void SetFixtureUserData(std::unique_ptr<std::string> tag);
    void SetFixtureUserData(const std::string& tag) { SetFixtureUserData(std::make_unique<std::string>(tag)); }
    // The current fixture definition (friction, restitution, density, sensor flag, filter).
    b2FixtureDef& CurrentFixture();
    // Current fixture: group 0, the category and mask, sensor on.
    void SetSensorFilter(uint16_t category, uint16_t mask);

    b2BodyDef& BodyDef() { return m_bodyDef; }
    const b2BodyDef& BodyDef() const { return m_bodyDef; }
    size_t FixtureCount() const { return m_fixtures.size(); }
    const b2FixtureDef& Fixture(size_t index) const { return m_fixtures[index]; }
    int CurrentFixtureIndex() const { return m_current; }

protected:
    // The shape's fixture definition with the game's defaults, made current. `valid` false keeps
    // the definition but makes no fixture from it.
    void AddShape(std::unique_ptr<b2Shape> shape, bool valid);
    // Friction, restitution and the filter of the current fixture in one go.
    void SetCurrentFixture(float friction, float restitution, uint16_t category, uint16_t mask);

private:
    int m_current = -1;
    b2BodyDef m_bodyDef;
    std::vector<b2FixtureDef> m_fixtures;
    std::vector<std::unique_ptr<b2Shape>> m_shapes;
    std::vector<bool> m_valid;
    std::map<int, std::unique_ptr<std::string>> m_tags;
    b2FixtureDef m_spare;  // what CurrentFixture gives before any shape was added
};

}  // namespace game
