#include "Game/Physics/PhxEnvironment.h"

#include "Game/Physics/CollisionCategories.h"

namespace game {

PhxEnvironment::PhxEnvironment(const std::vector<b2Vec2>& points) {
    AddPolygon(points);
    SetGroundFixture();
}

PhxEnvironment::PhxEnvironment(float halfWidth, float halfHeight, float centreX, float centreY) {
    // The body stands at the centre, so that its position is the box's centre.
    BodyDef().position.Set(centreX, centreY);
    AddBox(halfWidth, halfHeight, b2Vec2(0.0f, 0.0f), 0.0f);
    SetGroundFixture();
}

void PhxEnvironment::SetGroundFixture() {
    SetCurrentFixture(0.2f, 0.1f, Collision::Ground, Collision::GroundMask);
}

}  // namespace game
