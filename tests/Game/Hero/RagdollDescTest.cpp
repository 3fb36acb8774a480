/*
 * Checks how a RagdollDesc is derived from skeleton settings: which names become parts, which ones
 * ride on a part, and which joints link them. Small skeletons made in code go through the
 * constructor, and the results are looked up by name, because the bones sit in an unordered_map
 * and promise no order. The later tests edit copies of a description, feed it a skeleton whose
 * links form a loop, and pass real FTCSettings through the same constructor.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Assets/FTCSettings.h"
#include "Game/Characters/RagdollDesc.h"

namespace game {
namespace {

// The shape of skeleton settings the description reads.
struct Bone {
    // MakeSkeleton fills these fields by position, so their order matters.
    engine::CCPoint scale{1.0f, 1.0f};
    engine::CCPoint offset{0.0f, 0.0f};
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    float torque = 0.0f;
    std::bitset<1> flags;
};
// Stands in for FTCSettings, so the member names must match those there.
struct Skeleton {
    std::string root;
    std::unordered_map<std::string, std::vector<std::string>> boneParts;
    std::unordered_map<std::string, std::string> partBones;
    std::unordered_map<std::string, Bone> bones;

    // Keeps both directions in step: the node's list downwards and each part's holder upwards. A
    // second call for a node replaces its list, but holders recorded earlier stay.
    void List(const std::string& node, const std::vector<std::string>& parts) {
        boneParts[node] = parts;
        for (const std::string& p : parts) partBones[p] = node;
    }
};

// Null when no part has the name, which is how the tests see that one was removed.
const RagdollPartDesc* Part(const RagdollDesc& desc, const std::string& name) {
    for (const RagdollPartDesc& p : desc.GetParts())
        if (p.name == name) return &p;
    return nullptr;
}

// Keyed by child because a bone hangs from one parent at most; a second joint for the same child
// would replace the first.
std::map<std::string, RagdollJointDesc> JointsByChild(const RagdollDesc& desc) {
    std::map<std::string, RagdollJointDesc> joints;
    for (const RagdollJointDesc& j : desc.GetJoints()) joints[j.child] = j;
    return joints;
}

// torso -> arm -> hand (bones); arm also lists a sleeve carrying a cuff, and a ring finger that
// is a bone below the (non-bone) cuff.
Skeleton MakeSkeleton() {
    Skeleton s;
    s.root = "torso";
    s.List("torso", {"arm"});
    s.List("arm", {"sleeve", "hand"});
    s.List("sleeve", {"cuff"});
    s.List("cuff", {"ring"});
    s.bones["torso"] = {{1, 1}, {0, 0}, 0.0f, 0.0f, 0.0f, {}};
    s.bones["arm"] = {{0.9f, 0.8f}, {2, 3}, -1.0f, 1.7f, 0.0f, std::bitset<1>(1)};
    s.bones["hand"] = {{1, 1}, {0, 0}, -0.5f, 0.5f, 1.0f, {}};
    s.bones["ring"] = {{1, 1}, {0, 0}, 0.0f, 0.0f, 10.0f, {}};
    return s;
}

TEST(RagdollDesc, BonesPartsAndJointsFromTheSkeleton) {
    const RagdollDesc desc(MakeSkeleton());
    // Torso, arm, hand and ring have bone records; sleeve and cuff have none, so they only ride
    // along.
    ASSERT_EQ(desc.GetParts().size(), 4u);
    EXPECT_TRUE(Part(desc, "torso")->root);
    EXPECT_FALSE(Part(desc, "arm")->root);
    const std::vector<std::string> armParts = {"sleeve", "cuff"};  // depth first, stops at bones
    EXPECT_EQ(Part(desc, "arm")->attachedParts, armParts);
    EXPECT_FLOAT_EQ(Part(desc, "arm")->scale.y, 0.8f);
    EXPECT_FLOAT_EQ(Part(desc, "arm")->offset.x, 2.0f);

    const auto joints = JointsByChild(desc);
    ASSERT_EQ(joints.size(), 3u);  // the root has none
    EXPECT_EQ(joints.at("arm").parent, "torso");
    EXPECT_FLOAT_EQ(joints.at("arm").lowerAngle, -1.0f);
    EXPECT_FLOAT_EQ(joints.at("arm").upperAngle, 1.7f);
    EXPECT_TRUE(joints.at("arm").HasFlag(JointFlagBreakOnDead));
    EXPECT_EQ(joints.at("hand").parent, "arm");
    EXPECT_FLOAT_EQ(joints.at("hand").torque, 1.0f);
    EXPECT_FALSE(joints.at("hand").HasFlag(JointFlagBreakOnDead));
    EXPECT_EQ(joints.at("ring").parent, "arm");  // climbs through the cuff and sleeve
}

TEST(RagdollDesc, EditingACopy) {
    Skeleton s = MakeSkeleton();
    s.bones["sword"] = {};
    // With the sword the original has five parts and four joints.
    s.List("hand", {"sword"});
    const RagdollDesc original(s);

    RagdollDesc sheathed = original;
    sheathed.AttachPart("hand", "hero_sword");
    // Takes the part's record and also the joint that names it as child.
    sheathed.RemovePart("sword");
    EXPECT_EQ(Part(sheathed, "hand")->attachedParts.back(), "hero_sword");
    EXPECT_EQ(Part(sheathed, "sword"), nullptr);
    EXPECT_EQ(JointsByChild(sheathed).count("sword"), 0u);
    EXPECT_NE(Part(original, "sword"), nullptr);  // the copy is deep

    RagdollDesc loose = original;
    loose.RemoveJoint("sword");  // a free box
    EXPECT_NE(Part(loose, "sword"), nullptr);
    EXPECT_EQ(JointsByChild(loose).count("sword"), 0u);

    RagdollDesc rootless = original;
    rootless.RemovePart("torso");  // no joint names it as child: only its record goes
    // The arm's joint still names the torso as its parent, so all four joints remain.
    EXPECT_EQ(rootless.GetJoints().size(), original.GetJoints().size());
    // Unknown names change nothing: five parts less the torso leaves four.
    rootless.RemovePart("nothing");
    rootless.AttachPart("nothing", "x");
    EXPECT_EQ(rootless.GetParts().size(), original.GetParts().size() - 1);
}

TEST(RagdollDesc, LoopingSkeletonEnds) {
    Skeleton s;
    s.List("a", {"b"});
    s.List("b", {"a"});
    s.bones["c"] = {};
    // Replaces a's list, so c now hangs from a while a and b still hold each other.
    s.List("a", {"b", "c"});
    s.partBones["a"] = "b";
    const RagdollDesc desc(s);
    EXPECT_EQ(desc.GetParts().size(), 1u);
    EXPECT_TRUE(desc.GetJoints().empty());  // the climb from c through a and b finds no bone
}

TEST(RagdollDesc, ReadsTheCharactersBonesSettings) {
    FTCSettings settings("", 1.0f);
    settings.root = "hero_torso";
    settings.boneParts["hero_torso"] = {"hero_head"};
    settings.partBones["hero_head"] = "hero_torso";
    settings.bones["hero_torso"] = FTCBoneSettings();
    FTCBoneSettings neck;
    // The expectations below compare with this record, not with literals, so they follow whatever
    // limits the neck preset gives.
    neck.SetJointLimits(JointNeck);
    neck.flags.set(JointFlagBreakOnDead);
    settings.bones["hero_head"] = neck;
    const RagdollDesc desc(settings);
    ASSERT_EQ(desc.GetJoints().size(), 1u);
    EXPECT_EQ(desc.GetJoints()[0].parent, "hero_torso");
    EXPECT_FLOAT_EQ(desc.GetJoints()[0].lowerAngle, neck.lowerAngle);
    EXPECT_FLOAT_EQ(desc.GetJoints()[0].torque, neck.torque);
    EXPECT_TRUE(desc.GetJoints()[0].HasFlag(JointFlagBreakOnDead));
}

}  // namespace
}  // namespace game
