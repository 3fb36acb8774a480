/*
 * Describes a static circular sensor; the hero's own mask must include Pickable for contacts to
 * occur.
 */
#include "Game/Physics/PhxPickable.h"

#include "Game/Physics/CollisionCategories.h"

namespace game {

PhxPickable::PhxPickable(float radius) {
    BodyDef().type = b2_staticBody;
    BodyDef().fixedRotation = true;
    AddCircle(radius, b2Vec2(0.0f, 0.0f));
    SetSensorFilter(Collision::Pickable, Collision::Hero);
}

}  // namespace game
