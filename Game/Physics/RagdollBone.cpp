#include "Game/Physics/RagdollBone.h"

namespace game {

void RagdollBone::BreakJoint(float /*force*/, float delay) {
    if (joint == nullptr || breakScheduled) return;
    breakableJoints.push_back(std::make_shared<BreakableJoint>(joint, delay));
    breakScheduled = true;
}

void RagdollBone::UpdateJoints(float dt) {
    for (const auto& breakable : breakableJoints) {
        b2Joint* before = breakable->GetJoint();
        breakable->Update(dt);
        // A broken joint is gone from the world: keep no pointer to it.
        if (before != nullptr && breakable->GetJoint() == nullptr && joint == before) joint = nullptr;
    }
}

void RagdollBone::ForgetJoint(b2Joint* destroyed) {
    if (joint == destroyed) joint = nullptr;
    for (const auto& breakable : breakableJoints) breakable->Forget(destroyed);
}

}  // namespace game
