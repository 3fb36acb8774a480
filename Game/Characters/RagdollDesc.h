#pragma once
// Which boxes and joints a character's ragdoll is made of, derived from its skeleton settings:
// every skeleton node with a bone record becomes a bone, every other part rides on the nearest
// bone above it, and every bone with a bone above it is jointed to that bone. A character kind
// may edit a copy before its ragdoll is built (the hero's sword, the scorpion's claws).
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

struct RagdollPartDesc {
    std::string name;                 // the skeleton node, also the figure part the bone carries
    engine::CCPoint scale;            // the box is the part's sprite size times this
    engine::CCPoint offset;           // design points: box centre from the part's centre, part frame
    std::vector<std::string> attachedParts;  // follow this bone without boxes of their own
    bool root = false;
};

struct RagdollJointDesc {
    std::string parent;
    std::string child;
    float lowerAngle = 0.0f;  // radians
    float upperAngle = 0.0f;  // radians
    float torque = 0.0f;      // a motor of this maximum torque holds the joint when > 0
    unsigned long flags = 0;  // bits indexed by JointFlag

    bool HasFlag(JointFlag flag) const { return (flags >> static_cast<unsigned>(flag)) & 1u; }
};

class RagdollDesc {
public:
    RagdollDesc() = default;
    // From skeleton settings: `root`, the skeleton `boneParts` (node -> listed parts), the parent
    // map `partBones` (part -> node listing it) and the bone records `bones` (scale, offset, limits,
    // torque, flags), visited in the settings' own order.
    template <typename Settings>
    explicit RagdollDesc(const Settings& settings);

    // Appends the part to the attached parts of every record of that bone.
    void AttachPart(const std::string& bone, const std::string& part);
    // Removes the first joint whose child is the name.
    void RemoveJoint(const std::string& name);
    // Removes the name's joint, then its first part record.
    void RemovePart(const std::string& name);

    const std::vector<RagdollPartDesc>& GetParts() const { return m_parts; }
    const std::vector<RagdollJointDesc>& GetJoints() const { return m_joints; }

private:
    template <typename Settings>
    static void CollectAttachedParts(const Settings& settings, const std::string& name, std::vector<std::string>& out,
                                     int depth);
    // The bone above the name in the settings' parent map, or null.
    template <typename Settings>
    static const std::string* FindParentBone(const Settings& settings, const std::string& name);

    std::vector<RagdollPartDesc> m_parts;
    std::vector<RagdollJointDesc> m_joints;
};

template <typename Settings>
RagdollDesc::RagdollDesc(const Settings& settings) {
    m_parts.reserve(settings.bones.size());
    m_joints.reserve(settings.bones.size());
    for (const auto& [name, bone] : settings.bones) {
        RagdollPartDesc part;
        part.name = name;
        part.scale = bone.scale;
        part.offset = bone.offset;
        CollectAttachedParts(settings, name, part.attachedParts, 0);
        part.root = name == settings.root;
        m_parts.push_back(std::move(part));
        const std::string* parent = FindParentBone(settings, name);
        if (parent != nullptr && !parent->empty())
            m_joints.push_back({*parent, name, bone.lowerAngle, bone.upperAngle, bone.torque, bone.flags.to_ulong()});
    }
}

template <typename Settings>
void RagdollDesc::CollectAttachedParts(const Settings& settings, const std::string& name,
                                       std::vector<std::string>& out, int depth) {
    // A skeleton that lists a part below itself would recurse for ever: the depth caps it.
    if (depth > 64) return;
    auto listed = settings.boneParts.find(name);
    if (listed == settings.boneParts.end()) return;
    for (const std::string& child : listed->second) {
        if (settings.bones.count(child) != 0) continue;  // the next bone and everything below it
        out.push_back(child);
        CollectAttachedParts(settings, child, out, depth + 1);
    }
}

template <typename Settings>
const std::string* RagdollDesc::FindParentBone(const Settings& settings, const std::string& name) {
    const std::string* current = &name;
    for (int depth = 0; depth <= 64; ++depth) {  // a looping parent map ends without a parent
        auto parent = settings.partBones.find(*current);
        if (parent == settings.partBones.end()) return nullptr;
        if (settings.bones.count(parent->second) != 0) return &parent->second;
        current = &parent->second;
    }
    return nullptr;
}

}  // namespace game
