#pragma once
// The bridge of wooden planks with a wooden railing (every zone but the city): invisible parts
// four tiles wide, each dressed with two pieces of wood hanging under the deck, a railing piece
// and a plank, and a railing post beyond each end of the bridge. Broken, it simply stops at its
// last part.
#include <memory>
#include <string>
#include <vector>

#include "Game/Obstacles/BridgeObstacle.h"

namespace game {

class WoodenBridge : public BridgeObstacle {
public:
    static constexpr int kKindId = 17;

    explicit WoodenBridge(std::unique_ptr<ObstacleContext>& context) : BridgeObstacle(context) {}
    static int Register();

    bool init() override;
    std::string GetName() const override { return "Obstacle::WoodenBridge"; }

    // The pieces of wood that hang under every part.
    static std::vector<DecorDesc>& HangingPieces();

protected:
    void BuildLayoutVariants(std::vector<LayoutVariant>& variants) override;
    engine::CCSprite* CreateBridgePartSprite(const Part& part, const std::string& frame, const engine::CCPoint& grid,
                                             bool brokenEdge) override;
};

}  // namespace game
