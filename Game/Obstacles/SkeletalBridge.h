#pragma once
// The bridge of a giant spine (every zone): one vertebra per tile along a shallow arch, each
// picture chosen by the arch's height at its tile, raised, tilted and stretched to follow it, and
// ribs hanging from the middle of the span. Broken, it keeps the arch of the part that remains:
// the missing span narrows the arch's angles and lowers its rise.
#include <memory>
#include <string>
#include <vector>

#include "Game/Obstacles/BridgeObstacle.h"

namespace game {

class SkeletalBridge : public BridgeObstacle {
public:
    static constexpr int kKindId = 16;
    static constexpr float kWholeRise = 9.0f;  // design points at the crown of a whole bridge

    explicit SkeletalBridge(std::unique_ptr<ObstacleContext>& context) : BridgeObstacle(context) {}
    static int Register();

    std::string GetName() const override { return "Obstacle::SkeletalBridge"; }
    float GetRise() const { return m_rise; }

protected:
    void OnPropertiesRead() override;
    void BuildLayoutVariants(std::vector<LayoutVariant>& variants) override;
    engine::CCSprite* CreateBridgePartSprite(const Part& part, const std::string& frame, const engine::CCPoint& grid,
                                             bool brokenEdge) override;
    void OnPartSpriteCreated(const Part& part, const SpriteOption& option, engine::CCSprite* sprite) override;
    engine::CCSprite* CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) override;
    void OnDecorSpriteCreated(const Part& part, int group, const DecorDesc& decor, engine::CCSprite* sprite) override;

private:
    float m_rise = 0.0f;
    // Of the arch's angle at the part being made.
    float m_sine = 0.0f;
    float m_cosine = 0.0f;
};

}  // namespace game
