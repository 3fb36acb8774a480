#pragma once
// The per-bone record of a character's ragdoll: the bone's entity and the joint that ties it to
// its parent bone, with the delayed breaking of that joint.
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "Game/Physics/BreakableJoint.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

class RagdollBone {
public:
    // Schedules the joint to the parent to break after `delay` seconds; at most once per bone, and
    // never for the root (no joint). The force does not change the break.
    void BreakJoint(float force, float delay);
    // Runs every scheduled break (seconds).
    void UpdateJoints(float dt);
    // Clears every reference to a joint Box2D destroyed together with a body.
    void ForgetJoint(b2Joint* joint);

    std::unique_ptr<PhxEntity> entity;  // kind Bone, the character as owner
    b2Joint* joint = nullptr;           // to the parent bone; owned by the world
    bool breakScheduled = false;
    std::vector<std::shared_ptr<BreakableJoint>> breakableJoints;
};

}  // namespace game
