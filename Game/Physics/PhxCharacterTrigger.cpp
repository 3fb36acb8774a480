/*
 * Describes a motionless detection zone: each constructor adds one shape, then Setup makes the
 * body static and sets its filter.
 */
#include "Game/Physics/PhxCharacterTrigger.h"

#include "Game/Physics/CollisionCategories.h"

namespace game {

PhxCharacterTrigger::PhxCharacterTrigger(const b2Vec2& halfSize, const b2Vec2& centre, bool enemiesToo) {
    AddBox(halfSize.x, halfSize.y, centre, 0.0f);
    Setup(enemiesToo);
}

PhxCharacterTrigger::PhxCharacterTrigger(const XmlElement* outline, const XmlElement* origin, bool enemiesToo) {
    AddSvgShape(outline, origin);
    Setup(enemiesToo);
}

PhxCharacterTrigger::PhxCharacterTrigger(float radius, bool enemiesToo) {
    AddCircle(radius, b2Vec2(0.0f, 0.0f));
    Setup(enemiesToo);
}

void PhxCharacterTrigger::Setup(bool enemiesToo) {
    BodyDef().type = b2_staticBody;
    BodyDef().fixedRotation = true;
    // Box2D needs both filters to agree, so a character's own mask must include CharacterTrigger.
    // A static body also meets only dynamic ones.
    SetSensorFilter(Collision::CharacterTrigger, enemiesToo ? (Collision::Enemy | Collision::Hero) : Collision::Hero);
}

}  // namespace game
