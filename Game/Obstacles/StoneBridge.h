#pragma once
// The bridge of stone slabs with a stone railing (every zone but the swamp): invisible parts four
// tiles wide, each dressed with a slab and a railing piece, and a railing end beyond each end of
// the bridge. Broken, it simply stops at its last part.
#include <memory>
#include <string>
#include <vector>

#include "Game/Obstacles/BridgeObstacle.h"

namespace game {

class StoneBridge : public BridgeObstacle {
public:
    static constexpr int kKindId = 21;

    explicit StoneBridge(std::unique_ptr<ObstacleContext>& context) : BridgeObstacle(context) {}
    static int Register();

    bool init() override;
    std::string GetName() const override { return "Obstacle::StoneBridge"; }

    // The slab candidates every part draws one of.
    static std::vector<DecorDesc>& Slabs();

protected:
    void BuildLayoutVariants(std::vector<LayoutVariant>& variants) override;
    engine::CCSprite* CreateBridgePartSprite(const Part& part, const std::string& frame, const engine::CCPoint& grid,
                                             bool brokenEdge) override;
};

}  // namespace game
