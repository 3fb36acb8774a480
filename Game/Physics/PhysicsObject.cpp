/*
 * Moves the node and sprite first, then places the body at the same point plus its offset,
 * converted to metres.
 */
#include "Game/Physics/PhysicsObject.h"

#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

PhysicsObject::PhysicsObject(BatchNodeLayer* layer) : GameObject(layer) {}

PhysicsObject::~PhysicsObject() { m_entity.reset(); }

void PhysicsObject::setPosition(const engine::CCPoint& position) {
    GameObject::setPosition(position);
    if (!m_entity) return;
    if (b2Body* body = m_entity->GetBody()) {
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(
            engine::CCPoint(position.x + m_bodyOffset.x, position.y + m_bodyOffset.y));
        // Does nothing while the world is stepping or if a value is not finite.
        PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), m_bodyAngle);
    }
}

}  // namespace game
