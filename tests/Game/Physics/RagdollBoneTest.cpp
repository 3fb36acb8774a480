/*
 * Checks the delayed breaking of ragdoll joints: BreakJoint records a joint with a delay,
 * UpdateJoints adds up time and destroys the joint once the delay is reached, and ForgetJoint
 * clears the pointers to a joint that was destroyed some other way. The tests do not step the
 * world, so bones stay where they are put and time passes only through UpdateJoints.
 */
#include <gtest/gtest.h>

#include "Game/Physics/PhxBone.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/RagdollBone.h"

using namespace game;

namespace {

class RagdollBoneTest : public ::testing::Test {
protected:
    void SetUp() override { PhysicsWorld::Reset(); }
    void TearDown() override { PhysicsWorld::Destroy(); }

    static std::unique_ptr<PhxEntity> Bone(float x) {
        auto entity = std::make_unique<PhxEntity>(PhxKindBone, nullptr);
        PhxBone desc(b2Vec2(0.2f, 0.3f), 1.0f, 0x0100, 0x2200, b2Vec2(0, 0));
        desc.BodyDef().position.Set(x, 5);
        entity->CreateBody(desc);
        return entity;
    }
    static b2Joint* Join(RagdollBone& parent, RagdollBone& child) {
        b2RevoluteJointDef def;
        // The anchor lies midway between bones at x = 0 and x = 0.4.
        def.Initialize(parent.entity->GetBody(), child.entity->GetBody(), b2Vec2(0.2f, 5));
        return PhysicsWorld::CreateJoint(def);
    }
};

}  // namespace

TEST_F(RagdollBoneTest, RootBonesAndSecondCallsScheduleNothing) {
    RagdollBone root;
    root.entity = Bone(0);
    root.BreakJoint(80, 0.2f);
    EXPECT_TRUE(root.breakableJoints.empty());
    EXPECT_FALSE(root.breakScheduled);

    RagdollBone arm;
    arm.entity = Bone(0.4f);
    arm.joint = Join(root, arm);
    arm.BreakJoint(80, 0.2f);
    // The first schedule stands: this call neither adds a record nor shortens the delay to 0.
    arm.BreakJoint(10, 0.0f);
    EXPECT_EQ(arm.breakableJoints.size(), 1u);
    EXPECT_FLOAT_EQ(arm.breakableJoints[0]->GetDelay(), 0.2f);
}

TEST_F(RagdollBoneTest, AJointBreaksOnTheUpdateThatReachesTheDelay) {
    RagdollBone root, arm;
    root.entity = Bone(0);
    arm.entity = Bone(0.4f);
    arm.joint = Join(root, arm);
    arm.BreakJoint(80, 0.2f);
    int updates = 0;
    while (PhysicsWorld::World()->GetJointCount() == 1 && updates < 100) {
        arm.UpdateJoints(0.0166f);
        ++updates;
    }
    // 12 * 0.0166 = 0.1992 is just short of 0.2, and the 13th update reaches 0.2158.
    EXPECT_EQ(updates, 13);
    EXPECT_EQ(arm.breakableJoints[0]->GetJoint(), nullptr);
    EXPECT_EQ(arm.joint, nullptr);
    const float elapsed = arm.breakableJoints[0]->GetElapsed();
    arm.UpdateJoints(0.0166f);  // a broken record does nothing more
    EXPECT_FLOAT_EQ(arm.breakableJoints[0]->GetElapsed(), elapsed);
}

TEST_F(RagdollBoneTest, AJointDestroyedWithItsBodyIsForgotten) {
    struct Ragdoll : IJointOwner {
        RagdollBone root, arm;
        void ForgetJoint(b2Joint* joint) override {
            root.ForgetJoint(joint);
            arm.ForgetJoint(joint);
        }
    } ragdoll;
    ragdoll.root.entity = Bone(0);
    ragdoll.arm.entity = Bone(0.4f);
    b2RevoluteJointDef def;
    def.Initialize(ragdoll.root.entity->GetBody(), ragdoll.arm.entity->GetBody(), b2Vec2(0.2f, 5));
    // Converted to the interface first: the integer keeps no type, so the pointer has to be stored
    // as the type it is read back as.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<IJointOwner*>(&ragdoll));
    ragdoll.arm.joint = PhysicsWorld::CreateJoint(def);
    ragdoll.arm.BreakJoint(80, 0.5f);

    // Box2D destroys the joints attached to a body along with it, so without ForgetJoint the arm
    // and its pending break would keep dangling pointers.
    ragdoll.root.entity.reset();  // takes the joint with it
    EXPECT_EQ(ragdoll.arm.joint, nullptr);
    EXPECT_EQ(ragdoll.arm.breakableJoints[0]->GetJoint(), nullptr);
    // 40 * 0.0166 = 0.664 s, which is past the delay of 0.5.
    for (int i = 0; i < 40; ++i) ragdoll.arm.UpdateJoints(0.0166f);  // nothing is destroyed twice
    EXPECT_EQ(PhysicsWorld::World()->GetJointCount(), 0);
}
