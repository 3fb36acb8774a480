#pragma once
// The city's scenery: a pale sky (the clear colour) with a sun and two pulsing sun beams, distant
// buildings with drifting chimney smoke, a wall line of railings, walls, statues and trees, and
// (by the graphics switches) one or two arcades of columns and arches hanging from the top of the
// screen, with cages, bodies and chandeliers on ropes and fountains between the arcades. The
// element layers lay composite elements from their catalogue left to right with random gaps.
#include <map>
#include <string>
#include <vector>

#include "Game/Environments/BackgroundDecor.h"
#include "Game/Environments/BackgroundLayer.h"

namespace game {

// One composite element of a city layer: pieces (left, middles, right) or an arcade.
struct CityElement {
    std::vector<BackgroundDecor> leftPieces, middlePieces, rightPieces;
    std::string columnSprite;  // arcade: stretched into columns and the band above the arches
    std::vector<std::string> arcSprites, footSprites, arcEndSprites;
    float columnWidthMin = 0.f, columnWidthMax = 0.f;
    float bayWidthMin = 0.f, bayWidthMax = 0.f;
    float lintelMin = 0.f, lintelMax = 0.f;  // depth of the arch tops below the screen top
    float columnLength = 0.f;                // design points from the top of the 320-point screen
    int countMin = 1, countMax = 1;          // middle pieces or arcade columns, max excluded
    bool flipOdd = false;
    bool evenCount = false;
    bool randomFlip = false;
    bool flipLeft = false;
    bool flipRight = true;
    float scale = 1.f;
};

struct CityDesc : ParallaxDesc {
    CityDesc(float scaleRatio_, const engine::CCPoint& ratio_, int zOrder_, int batchZ_, int parallaxZ_,
             std::vector<std::string> sprites_, float y_, float maxGap_);

    std::map<int, std::vector<CityElement>> elements;  // 0: every variant; 1 and 2: by variant
    const std::vector<BackgroundDecor>* hangingDecors = nullptr;
    DecorDesc decor;
    float elementX = 0.f;
    float lastElement = 0.f;
    float gapMin, gapMax;
};

class CityBackground : public BackgroundLayer {
public:
    static CityBackground* create() { return CreateBackground<CityBackground>(); }

    void Init() override;
    void UpdateLayer(ParallaxDesc* desc) override;
    void OnAdd(engine::CCNode* node, int zOrder) override;
    void SetClearColor() override;

    int GetVariant() const { return m_variant; }

private:
    friend class BackgroundLayer;
    CityBackground();

    engine::CCNode* PlaceElementPiece(CityDesc* desc, const CityElement& element, engine::CCNode* node);
    void BuildArcade(CityDesc* desc, const CityElement& element);
    void AddArcadePiece(CityDesc* desc, const std::string& name, const engine::CCPoint& position,
                        const engine::CCPoint& anchor, bool mirrored, float scaleX, float scaleY);
    void AddSmoke(CityDesc* desc);
    void AddBackBuildings();
    void AddWalls();
    void AddFarArcade();
    void AddNearArcade();

    int m_variant;
    float m_variantDistance = 0.f;
    std::vector<BackgroundDecor> m_fountainDecors;
    std::vector<BackgroundDecor> m_statueDecors;
    std::vector<BackgroundDecor> m_shortHangingDecors;
    std::vector<BackgroundDecor> m_longHangingDecors;
};

}  // namespace game
