#pragma once
// The cave's scenery: a fixed bottom strip, a ground picture under a band of sun pictures and a
// colour overlay; up to three rock layers with a ceiling strip, runs of space pairs (rock hanging
// from the ceiling over rock standing on the floor), arcs (columns edged with arc pieces, some
// with a hole) and struts, carcass remains on the floor line and cages and bodies on ropes; on the
// near layer, flares that bob and flicker. Graphics switches 2 and 3 pick the layers and detail.
#include <string>
#include <vector>

#include "Game/Environments/BackgroundDecor.h"
#include "Game/Environments/BackgroundLayer.h"

namespace game {

struct CaveDesc : ParallaxDesc {
    CaveDesc(float scaleRatio_, const engine::CCPoint& ratio_, int zOrder_, int parallaxZ_, int batchZ_,
             std::vector<std::string> sprites_ = {}, float y_ = 0.f)
        : ParallaxDesc(scaleRatio_, ratio_, zOrder_, parallaxZ_, batchZ_, std::move(sprites_), y_, 0.f) {}

    DecorDesc decorLook;       // colour of everything on the layer; scaleMin scales the rock pieces
    float ceilingY = 0.f;      // from the top of the screen down to the ceiling line
    float floorDepth = 0.f;    // art pixels below the top of the screen
    float strutGap = 0.f;
    float columnHeight = 0.f;  // art pixels
    float arcGapMin = 0.f, arcGapMax = 100.f;
    float nextPieceX = 0.f;
    float lastRemainsX = 0.f;
};

class CaveBackground : public BackgroundLayer {
public:
    static constexpr int kRunSpaces = 0;
    static constexpr int kRunArcs = 1;
    static constexpr int kRunStruts = 2;
    static constexpr int kRunNone = 3;

    static CaveBackground* create() { return CreateBackground<CaveBackground>(); }

    void Init() override;
    void UpdateLayer(ParallaxDesc* desc) override;
    void OnAdd(engine::CCNode* node, int zOrder) override;
    // Black: a sky left by an earlier zone must not show through the gaps of this one's scenery.
    void SetClearColor() override;

    int GetRunKind() const { return m_runKind; }
    const std::vector<BackgroundDecor>& GetDecorKinds() const { return m_decorKinds; }

private:
    friend class BackgroundLayer;
    CaveBackground();

    void AddRockLayer(const engine::CCPoint& ratio, int zOrder, int parallaxZ, const engine::ccColor3B& color,
                      int column, float stripHeight, bool strip);
    float AddPiece(CaveDesc* desc);
    float AddSpaceRun(CaveDesc* desc);
    float AddArcRun(CaveDesc* desc);
    float AddStrutRun(CaveDesc* desc);
    float AddSpace(CaveDesc* desc, float x);
    float AddArc(CaveDesc* desc, float x);
    float AddStrut(CaveDesc* desc, float x);
    void AddHole(CaveDesc* desc, float x, float width);
    void CreateFlare(CaveDesc* desc, const engine::CCPoint& position);
    float AddGroundRemains(CaveDesc* desc);
    void AddHangingDecor(CaveDesc* desc);
    void RestartFlicker(engine::CCNode* node);
    // A rock piece from the bag: coloured, scaled, flipped and anchored as asked, then placed.
    engine::CCSprite* AddRock(CaveDesc* desc, std::vector<std::string>& bag, const std::vector<std::string>& names,
                              bool flip, const engine::CCPoint& anchor, const engine::CCPoint& position);
    // A stretched "tile_base.png" column, anchored at its lower left corner.
    void AddColumn(CaveDesc* desc, float width, float height, const engine::CCPoint& position);
    float CeilingLine(const CaveDesc* desc) const;
    float FloorLine(const CaveDesc* desc) const;

    int m_runKind = kRunNone;
    float m_runDistance = 0.f;
    float m_sunHeight = 0.f;
    float m_lastFlareX = 0.f;
    std::vector<std::string> m_spaceUpBag, m_spaceDownBag, m_strutLeftBag, m_strutRightBag;
    std::vector<std::string> m_arcUpLeftBag, m_arcUpRightBag, m_arcDownLeftBag, m_arcDownRightBag;
    std::vector<std::string> m_holesBag, m_remainsBag;
    std::vector<BackgroundDecor> m_decorKinds;
};

}  // namespace game
