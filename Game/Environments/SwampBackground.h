#pragma once
// The swamp's scenery: a pale green backdrop with a sun and a ground picture, a strip of swamp
// pictures, and up to three tree layers whose leaves hang from the top of the screen, whose trunks
// rise from a ground line with roots, branches and middle roots, ground decorations (boats,
// houses, totems) and cages and bodies on ropes; rain and fog over the near layer. Graphics
// switches 2 and 3 pick the layers and the detail, switch 1 the rain and fog.
#include <string>
#include <vector>

#include "Game/Environments/BackgroundDecor.h"
#include "Game/Environments/BackgroundLayer.h"

namespace game {

struct SwampDesc : ParallaxDesc {
    SwampDesc(float scaleRatio_, const engine::CCPoint& ratio_, int zOrder_, int batchZ_, int parallaxZ_,
              std::vector<std::string> sprites_ = {}, float y_ = 0.f)
        : ParallaxDesc(scaleRatio_, ratio_, zOrder_, parallaxZ_, batchZ_, std::move(sprites_), y_, 0.f) {}

    float trunkWidthMin = 0.f, trunkWidthMax = 0.f;
    float trunkGapMin = 0.f, trunkGapMax = 0.f;
    int trunkZ = 0;
    DecorDesc branchLook;  // its scale range scales branches
    DecorDesc trunkLook;   // its colour colours trunks; its scale range gives a tree's root scale
    DecorDesc decorLook;   // leaves, roots, branches, ground and hanging decorations
    float leafY = 0.f;        // from the top of the screen to the leaves' top edge
    float trunkHeight = 0.f;  // art pixels
    float nextTrunkX = 0.f;
    float lastGroundDecorX = 0.f;
    float nextLeafX = 0.f;
    float nextRainX = 0.f;
};

class SwampBackground : public BackgroundLayer {
public:
    static SwampBackground* create() { return CreateBackground<SwampBackground>(); }

    void Init() override;
    void UpdateLayer(ParallaxDesc* desc) override;
    void OnAdd(engine::CCNode* node, int zOrder) override;
    // Black: a sky left by an earlier zone must not show through the gaps of this one's scenery.
    void SetClearColor() override;

    const std::vector<BackgroundDecor>& GetDecorKinds() const { return m_decorKinds; }

private:
    friend class BackgroundLayer;
    SwampBackground() = default;

    void AddTreeLayer(const engine::CCPoint& ratio, int zOrder, int parallaxZ, int trunkZ,
                      const engine::ccColor3B& color, float stripHeight, int column);
    void AddLeaf(SwampDesc* desc);
    void AddTree(SwampDesc* desc);
    void AddRoot(SwampDesc* desc, int side, float x, float height, float scale);
    void AddBranch(SwampDesc* desc, int side, float x, float height);
    void AddMiddleRoots(SwampDesc* desc, float x, float width, float height, float scale);
    float AddGroundDecor(SwampDesc* desc);
    void AddRainAndFog(SwampDesc* desc);
    // A sprite of the next name of the bag (refilled with `names` when empty), in the batch.
    engine::CCSprite* FromBag(std::vector<std::string>& bag, const std::vector<std::string>& names, int z,
                              int batchZ);

    std::vector<std::string> m_groundDecorBag;
    std::vector<std::string> m_leavesBag;
    std::vector<std::string> m_rootsBag;
    std::vector<std::string> m_middleRootsBag;
    std::vector<std::string> m_branchesBag;
    std::vector<BackgroundDecor> m_decorKinds;
};

}  // namespace game
