/*
 * Describes a small dynamic box with a filter chosen by the caller. The two shorter constructors
 * delegate to the last one with a zero centre and angle, so Setup runs once, after the box is
 * added.
 */
#include "Game/Physics/PhxSensor.h"

namespace game {

PhxSensor::PhxSensor(const b2Vec2& halfSize, uint16_t category, uint16_t mask, float gravityScale)
    : PhxSensor(halfSize, b2Vec2(0.0f, 0.0f), 0.0f, category, mask, gravityScale) {}

PhxSensor::PhxSensor(float halfWidth, float halfHeight, uint16_t category, uint16_t mask, float gravityScale)
    : PhxSensor(b2Vec2(halfWidth, halfHeight), b2Vec2(0.0f, 0.0f), 0.0f, category, mask, gravityScale) {}

PhxSensor::PhxSensor(const b2Vec2& halfSize, const b2Vec2& centre, float angle, uint16_t category, uint16_t mask,
                     float gravityScale) {
    AddBox(halfSize.x, halfSize.y, centre, angle);
    Setup(category, mask, gravityScale);
}

void PhxSensor::Setup(uint16_t category, uint16_t mask, float gravityScale) {
    BodyDef().type = b2_dynamicBody;
    BodyDef().bullet = true;
    BodyDef().fixedRotation = false;
    BodyDef().gravityScale = gravityScale;
    b2FixtureDef& f = CurrentFixture();
    // A solid fixture also gets pre-solve calls, which Box2D does not make for sensors, and it is
    // pushed by what it touches.
    f.isSensor = false;
    f.filter.categoryBits = category;
    f.filter.maskBits = mask;
    f.filter.groupIndex = 0;
}

}  // namespace game
