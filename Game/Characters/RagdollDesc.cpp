/*
 * Edits the part and joint lists by name after they are derived; a name that matches nothing
 * changes nothing.
 */
#include "Game/Characters/RagdollDesc.h"

#include <algorithm>

namespace game {

void RagdollDesc::AttachPart(const std::string& bone, const std::string& part) {
    for (RagdollPartDesc& record : m_parts)
        if (record.name == bone) record.attachedParts.push_back(part);
}

void RagdollDesc::RemoveJoint(const std::string& name) {
    auto it = std::find_if(m_joints.begin(), m_joints.end(), [&](const RagdollJointDesc& j) { return j.child == name; });
    if (it != m_joints.end()) m_joints.erase(it);
}

void RagdollDesc::RemovePart(const std::string& name) {
    // Takes out the joint to the bone above; joints that have this name as parent stay listed.
    RemoveJoint(name);
    auto it = std::find_if(m_parts.begin(), m_parts.end(), [&](const RagdollPartDesc& p) { return p.name == name; });
    if (it != m_parts.end()) m_parts.erase(it);
}

}  // namespace game
