/*
 * Gives sprites depth by shifting and scaling them at different rates. ParallaxNode keeps one
 * group per pair of ratios, and a group remembers the base position and scale of each child. When
 * the node's position or scale has changed, its visit updates the groups and marks them dirty;
 * each group then places its children during its own visit, just before drawing.
 */
#include "Game/Environments/ParallaxNode.h"

#include <cmath>

namespace game {

ParallaxNodeRepresent* ParallaxNodeRepresent::create(const engine::CCPoint& ratio, float scaleRatio) {
    auto* group = new ParallaxNodeRepresent();
    group->m_ratio = ratio;
    group->m_scaleRatio = scaleRatio;
    group->autorelease();
    return group;
}

// The child's current position and scale become its base, so set them before registering.
// Registering a known child again overwrites its old base.
void ParallaxNodeRepresent::Register(engine::CCNode* child) {
    auto it = m_children.find(child);
    const bool known = it != m_children.end();
    Child& record = known ? it->second : m_children[child];
    record.node = child;
    record.basePosition = child->getPosition();
    record.baseScaleX = child->getScaleX();
    record.baseScaleY = child->getScaleY();
    child->setPosition(getPosition() + record.basePosition);
    child->setScaleX(getScaleX() * record.baseScaleX);
    child->setScaleY(getScaleY() * record.baseScaleY);
    if (!known) child->setUserObject(this);
}

void ParallaxNodeRepresent::Place(const Child& child) {
    const float scale = getScaleX();
    engine::CCPoint p = (getPosition() + child.basePosition) * scale;
    engine::CCNode* parent = child.node->getParent();
    // A child under this group, directly or through one node in between such as a batch, already
    // inherits the group's position, so that is left out here.
    if (parent == this || (parent != nullptr && parent->getParent() == this)) {
        const engine::CCPoint outer = getParent() != nullptr ? getParent()->getPosition() : engine::CCPointZero;
        p = (child.basePosition - outer) * scale;
    }
    child.node->setPosition(p);
    child.node->setScaleX(scale * child.baseScaleX);
    child.node->setScaleY(scale * child.baseScaleY);
}

void ParallaxNodeRepresent::visit() {
    if (m_dirty) {
        m_dirty = false;
        for (const auto& [node, child] : m_children) Place(child);
    }
    engine::CCNode::visit();
}

ParallaxNode* ParallaxNode::create() {
    auto* node = new ParallaxNode();
    node->autorelease();
    return node;
}

ParallaxNode::~ParallaxNode() {
    // Groups drop their records first, while the pointers in m_groups are still valid; removing
    // the children may free the groups.
    for (ParallaxNodeRepresent* group : m_groups) group->Clear();
    m_groups.clear();
    engine::CCNode::removeAllChildrenWithCleanup(true);
}

engine::CCPoint ParallaxNode::AbsolutePosition() const {
    engine::CCPoint p = getPosition();
    for (const engine::CCNode* n = getParent(); n != nullptr; n = n->getParent()) p = p + n->getPosition();
    return p;
}

void ParallaxNode::AddChild(engine::CCNode* child, int z, const engine::CCPoint& ratio, float scaleRatio) {
    if (child == nullptr) return;
    for (ParallaxNodeRepresent* group : m_groups) {
        // Ratios match within 0.01, so 0.9 and 0.905 share a group, but the scale ratio must be
        // equal. A child that joins an existing group gets that group's z, and its own z argument
        // is ignored.
        const engine::CCPoint& r = group->GetRatio();
        if (std::fabs(r.x - ratio.x) <= 0.01f && std::fabs(r.y - ratio.y) <= 0.01f &&
            group->GetScaleRatio() == scaleRatio) {
            group->Register(child);
            group->SetDirty();
            return;
        }
    }
    ParallaxNodeRepresent* group = ParallaxNodeRepresent::create(ratio, scaleRatio);
    engine::CCNode::addChild(group, z);
    m_groups.push_back(group);
    const engine::CCPoint a = AbsolutePosition();
    group->setPosition(engine::CCPoint(-(a.x * ratio.x), -(a.y * ratio.y)));
    group->setScale((getScale() - 1.f) * scaleRatio + 1.f);
    group->Register(child);
}

void ParallaxNode::removeChild(engine::CCNode* child) {
    // Every group is asked, because adding a child again with another ratio leaves its record in
    // the earlier group.
    for (ParallaxNodeRepresent* group : m_groups) group->Forget(child);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (ParallaxNodeRepresent* group : m_groups) group->Clear();
    m_groups.clear();
    engine::CCNode::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::visit() {
    const float scale = getScale();
    // m_lastScale is empty until the first visit, which therefore always applies the scale. Scale
    // 1.5 with scale ratio 0.5 gives a group 1.25.
    if (!m_lastScale || *m_lastScale != scale) {
        for (ParallaxNodeRepresent* group : m_groups) {
            group->setScale((scale - 1.f) * group->GetScaleRatio() + 1.f);
            group->SetDirty();
        }
        m_lastScale = scale;
    }
    const engine::CCPoint a = AbsolutePosition();
    if (a.x != m_lastPosition.x || a.y != m_lastPosition.y) {
        for (ParallaxNodeRepresent* group : m_groups) {
            const engine::CCPoint& r = group->GetRatio();
            // Subtracting a cancels the node's own movement: at a.x -100 and ratio 0.9 the group
            // sits at 10, a net shift of -90.
            group->setPosition(engine::CCPoint(a.x * r.x - a.x, a.y * r.y - a.y));
            group->SetDirty();
        }
        m_lastPosition = a;
    }
    engine::CCNode::visit();
}

}  // namespace game
