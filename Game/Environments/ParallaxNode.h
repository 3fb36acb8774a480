#pragma once
// Moves many sprites by parallax ratios without owning them: the sprites stay in the background's
// batch nodes (so they draw in batches) and are only registered here, grouped by ratio and scale
// ratio. Each group is a child node whose position and scale carry the group's parallax offset;
// whenever the node's own absolute position or scale changes, the groups rewrite their sprites'
// positions at the next visit. A still camera touches no sprite.
#include <map>
#include <optional>
#include <vector>

#include "Engine/engine.h"

namespace game {

// One group of the parallax node: the registered sprites with their own position and scale.
class ParallaxNodeRepresent : public engine::CCNode {
public:
    struct Child {
        engine::CCNode* node = nullptr;
        engine::CCPoint basePosition;
        float baseScaleX = 1.f;
        float baseScaleY = 1.f;
    };

    static ParallaxNodeRepresent* create(const engine::CCPoint& ratio, float scaleRatio);

    // Records the child's current position and scale as its base and places it for the group.
    void Register(engine::CCNode* child);
    void Forget(engine::CCNode* child) { m_children.erase(child); }
    void Clear() { m_children.clear(); }
    void SetDirty() { m_dirty = true; }
    void visit() override;

    const engine::CCPoint& GetRatio() const { return m_ratio; }
    float GetScaleRatio() const { return m_scaleRatio; }
    bool IsDirty() const { return m_dirty; }
    const std::map<engine::CCNode*, Child>& GetRegistered() const { return m_children; }

private:
    void Place(const Child& child);

    std::map<engine::CCNode*, Child> m_children;  // not retained
    engine::CCPoint m_ratio;
    float m_scaleRatio = 1.f;
    bool m_dirty = true;
};

class ParallaxNode : public engine::CCNode {
public:
    static ParallaxNode* create();
    ~ParallaxNode() override;

    // Registers the child with the group of its ratio (within 0.01) and scale ratio, made on first
    // use as a child at z. The child keeps its parent; its user object becomes the group.
    void AddChild(engine::CCNode* child, int z, const engine::CCPoint& ratio, float scaleRatio);
    // Forgets the child in every group; it stays where it is in the scene.
    void removeChild(engine::CCNode* child) override;
    // The groups are never removed one by one.
    void removeChild(engine::CCNode*, bool) override {}
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;

    const std::vector<ParallaxNodeRepresent*>& GetGroups() const { return m_groups; }

private:
    engine::CCPoint AbsolutePosition() const;

    std::optional<float> m_lastScale;
    engine::CCPoint m_lastPosition{-10000.f, -10000.f};
    std::vector<ParallaxNodeRepresent*> m_groups;  // engine children
};

}  // namespace game
