#pragma once
// The city's bridge: a steel deck with a truss under it, girder decorations on it, struts under
// its two ends when the level data asks for "support", and a torn deck with a truss end on its
// broken edge. The deck is the walkway: it lies on the bridge's box like the other bridges' decks.
#include <memory>
#include <string>
#include <vector>

#include "Game/Obstacles/BridgeObstacle.h"

namespace game {

class SteelBridge : public BridgeObstacle {
public:
    static constexpr int kKindId = 18;

    explicit SteelBridge(std::unique_ptr<ObstacleContext>& context) : BridgeObstacle(context) {}
    static int Register();

    bool init() override;
    std::string GetName() const override { return "Obstacle::SteelBridge"; }
    bool HasSupport() const { return m_support; }

    static std::vector<DecorDesc>& Girders();
    static std::vector<DecorDesc>& DeckSlabs();

protected:
    void OnPropertiesRead() override;
    void BuildLayoutVariants(std::vector<LayoutVariant>& variants) override;
    engine::CCSprite* CreateBridgePartSprite(const Part& part, const std::string& frame, const engine::CCPoint& grid,
                                             bool brokenEdge) override;
    engine::CCSprite* CreateDecorSprite(const Part& part, int group, const DecorDesc& decor) override;

private:
    bool m_support = false;
};

}  // namespace game
