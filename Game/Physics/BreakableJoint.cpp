/*
 * Counts time for one joint, destroys it when due and clears the pointer, so this happens once.
 */
#include "Game/Physics/BreakableJoint.h"

#include "Game/Physics/PhysicsWorld.h"

namespace game {

void BreakableJoint::Update(float dt) {
    if (m_joint == nullptr) return;
    m_elapsed += dt;
    if (m_elapsed >= m_delay) {
        PhysicsWorld::DestroyJoint(m_joint);
        m_joint = nullptr;
    }
}

}  // namespace game
