#pragma once
// The swamp's wooden bridge: invisible parts (ends two tiles wide, middles four), each with a
// railing one tile above and a column one tile below, a long black pole under every part boundary
// but the first, and end pieces closing its broken edge.
#include <memory>
#include <string>
#include <vector>

#include "Game/Obstacles/BridgeObstacle.h"

namespace game {

class SwampWoodenBridge : public BridgeObstacle {
public:
    static constexpr int kKindId = 23;

    explicit SwampWoodenBridge(std::unique_ptr<ObstacleContext>& context) : BridgeObstacle(context) {}
    static int Register();

    std::string GetName() const override { return "Obstacle::SwampWoodenBridge"; }

protected:
    void BuildLayoutVariants(std::vector<LayoutVariant>& variants) override;
    engine::CCSprite* CreateBridgePartSprite(const Part& part, const std::string& frame, const engine::CCPoint& grid,
                                             bool brokenEdge) override;
    engine::CCSprite* CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) override;
};

}  // namespace game
