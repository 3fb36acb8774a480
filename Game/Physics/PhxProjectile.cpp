/*
 * Describes a dynamic body with one box or circle. The box form collides with the hero alone; the
 * circle can also be stopped by ground.
 */
#include "Game/Physics/PhxProjectile.h"

#include "Game/Physics/CollisionCategories.h"

namespace game {

PhxProjectile::PhxProjectile(float halfWidth, float halfHeight, const b2Vec2& centre, float angle,
                             float gravityScale) {
    SetupBody(gravityScale);
    AddBox(halfWidth, halfHeight, centre, angle);
    SetCurrentFixture(0.2f, 0.0f, Collision::Projectile, Collision::Hero);
}

PhxProjectile::PhxProjectile(float radius, const b2Vec2& centre, float gravityScale, bool hitsGround) {
    SetupBody(gravityScale);
    AddCircle(radius, centre);
    SetCurrentFixture(0.2f, 0.0f, Collision::Projectile,
                      hitsGround ? (Collision::Hero | Collision::Ground) : Collision::Hero);
}

void PhxProjectile::SetupBody(float gravityScale) {
    BodyDef().type = b2_dynamicBody;
    // Continuous collision against moving bodies too: at 30 m/s a 1/60 s step covers 0.5 m, enough
    // to jump past a thin target.
    BodyDef().bullet = true;
    BodyDef().fixedRotation = false;
    BodyDef().gravityScale = gravityScale;
}

}  // namespace game
