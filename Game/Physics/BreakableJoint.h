#pragma once
// A ragdoll joint scheduled to break after a delay, so a dead character comes apart a moment after
// the blow.
#include <box2d/box2d.h>

namespace game {

class BreakableJoint {
public:
    BreakableJoint(b2Joint* joint, float delay) : m_joint(joint), m_delay(delay) {}

    // Counts the time (seconds) and destroys the joint once the delay has passed.
    void Update(float dt);
    // Forgets the joint when Box2D destroyed it together with a body.
    void Forget(b2Joint* joint) {
        if (m_joint == joint) m_joint = nullptr;
    }

    b2Joint* GetJoint() const { return m_joint; }  // null once broken
    float GetDelay() const { return m_delay; }
    float GetElapsed() const { return m_elapsed; }

private:
    b2Joint* m_joint;  // owned by the world
    float m_delay;     // seconds
    float m_elapsed = 0.0f;
};

}  // namespace game
