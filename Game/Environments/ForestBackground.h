#pragma once
// The forest's scenery: an orange sky (the clear colour) with a sun, three layers of tree trunks
// planted ahead of the camera with branches, roots, carvings, carcass remains on the ground and
// cages and bodies hanging on ropes, flies and wind on the near layer, a dark strip along the
// bottom and an additive colour overlay over everything. Graphics switches 2 and 3 pick a
// reduced, medium or full detail level; switch 1 allows the particles.
#include <vector>

#include "Game/Environments/BackgroundDecor.h"
#include "Game/Environments/BackgroundLayer.h"

namespace game {

struct ForestDesc : ParallaxDesc {
    ForestDesc(float scaleRatio_, const engine::CCPoint& ratio_, int zOrder_, int batchZ_, int parallaxZ_,
               std::vector<std::string> sprites_ = {}, float y_ = 0.f)
        : ParallaxDesc(scaleRatio_, ratio_, zOrder_, parallaxZ_, batchZ_, std::move(sprites_), y_, 0.f) {}

    float trunkWidthMin = 0.f, trunkWidthMax = 0.f;  // design points; min 0: no trunks at all
    float trunkGapMin = 0.f, trunkGapMax = 0.f;
    int trunkZ = 0;
    int branchMin = 0, branchMax = 0;  // frame numbers, max excluded; min below 1: no branches
    engine::ccColor3B branchColor{255, 255, 255};
    float branchScaleMin = 1.f, branchScaleMax = 1.f;
    int rareBranchMin = 0, rareBranchMax = 0;
    int rootMin = 0, rootMax = 0;
    engine::ccColor3B trunkColor{255, 255, 255};
    float rootScaleMin = 1.f, rootScaleMax = 1.f;
    float rootY = 0.f;
    int trunkDecorMin = 0, trunkDecorMax = 0;
    const std::vector<BackgroundDecor>* decorKinds = nullptr;  // not owned; null: no hanging decorations
    DecorDesc decorLook;
    float nextTrunkX = 0.f;
    float lastRemainsX = 0.f;
};

class ForestBackground : public BackgroundLayer {
public:
    static ForestBackground* create() { return CreateBackground<ForestBackground>(); }

    void Init() override;
    void UpdateLayer(ParallaxDesc* desc) override;
    void SetClearColor() override;

    const std::vector<BackgroundDecor>& GetDecorKinds() const { return m_decorKinds; }

private:
    friend class BackgroundLayer;
    ForestBackground() = default;

    void PlantTrunk(ForestDesc* desc);
    void AddBranch(ForestDesc* desc, int side, float offset);
    void AddRoot(ForestDesc* desc, int side, float offset);
    engine::CCSprite* AddTrunkDecor(ForestDesc* desc, float y, float width);
    float AddGroundRemains(ForestDesc* desc);
    void AddParticle(ForestDesc* desc, const char* file, const engine::CCPoint& position);
    void AddHangingDecor(ForestDesc* desc);

    std::vector<int> m_trunkDecorBag;
    std::vector<BackgroundDecor> m_decorKinds;
    std::vector<std::string> m_remainsBag;
};

}  // namespace game
