/*
 * Fills in a body and one box fixture for a ragdoll part; the caller chooses size, density and
 * collision filter, the rest is fixed here.
 */
#include "Game/Physics/PhxBone.h"

namespace game {

PhxBone::PhxBone(const b2Vec2& halfSize, float density, uint16_t category, uint16_t mask, const b2Vec2& centre) {
    b2BodyDef& body = BodyDef();
    body.type = b2_dynamicBody;
    body.bullet = true;
    body.allowSleep = true;
    // PhysicsWorld turns sleeping off for the whole world, so allowSleep has no effect there.
    body.awake = true;
    body.enabled = true;
    body.fixedRotation = false;
    body.linearDamping = 1.0f;
    // Box2D divides the spin by 1 + step * damping: a 1/60 s step keeps about 86% of it, against
    // 98% of the linear speed.
    body.angularDamping = 10.0f;
    body.gravityScale = 0.7f;
    AddBox(halfSize.x, halfSize.y, centre, 0.0f);
    b2FixtureDef& f = CurrentFixture();
    f.density = density;
    f.friction = 10.0f;
    f.restitution = 0.1f;
    f.isSensor = false;
    f.filter.categoryBits = category;
    f.filter.maskBits = mask;
    f.filter.groupIndex = 0;
}

}  // namespace game
