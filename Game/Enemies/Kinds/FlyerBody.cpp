/*
 * Builds a flying enemy's physics entity, a single circle centred on the body's origin, and hands
 * its ownership to the caller.
 */
#include "Game/Enemies/Kinds/FlyerBody.h"

#include "Game/Enemies/Enemy.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

std::unique_ptr<PhxEntity> MakeFlyerBody(Enemy* owner, float radius, float density) {
    auto entity = std::make_unique<PhxEntity>(PhxKindEnemy, owner);
    PhxCharacter description(0.0f);
    description.AddCircle(radius, b2Vec2(0.0f, 0.0f));
    b2FixtureDef& fixture = description.CurrentFixture();
    fixture.density = density;
    fixture.filter.categoryBits = Collision::Enemy;
    fixture.filter.maskBits = Collision::Ground;
    // Group 0 leaves the decision to the category and mask bits; a non-zero group shared with
    // another fixture would override them.
    fixture.filter.groupIndex = 0;
    entity->CreateBody(description);
    return entity;
}

}  // namespace game
