/*
 * Describes a trap body from an outline, box or circle. Each constructor adds its shape first,
 * because Setup then writes the filter into the current fixture.
 */
#include "Game/Physics/PhxTrapBody.h"

#include "Game/Physics/CollisionCategories.h"

namespace game {

PhxTrapBody::PhxTrapBody(b2BodyType type, const XmlElement* outline, const XmlElement* origin, uint16_t mask,
                         float gravityScale) {
    AddSvgShape(outline, origin);
    Setup(type, mask, gravityScale);
}

PhxTrapBody::PhxTrapBody(b2BodyType type, const b2Vec2& halfSize, uint16_t mask, float gravityScale) {
    AddBox(halfSize.x, halfSize.y, b2Vec2(0.0f, 0.0f), 0.0f);
    Setup(type, mask, gravityScale);
}

PhxTrapBody::PhxTrapBody(b2BodyType type, float radius, uint16_t mask, float gravityScale) {
    AddCircle(radius, b2Vec2(0.0f, 0.0f));
    Setup(type, mask, gravityScale);
}

void PhxTrapBody::Setup(b2BodyType type, uint16_t mask, float gravityScale) {
    // The caller's type decides what the rest means: gravityScale matters only for a dynamic body,
    // and a static or kinematic one makes contacts only with dynamic bodies.
    BodyDef().type = type;
    BodyDef().allowSleep = false;
    BodyDef().fixedRotation = false;
    BodyDef().gravityScale = gravityScale;
    CurrentFixture().filter.categoryBits = Collision::Trap;
    CurrentFixture().filter.maskBits = mask;
    CurrentFixture().filter.groupIndex = 0;
}

}  // namespace game
