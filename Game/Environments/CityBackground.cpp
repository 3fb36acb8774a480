/*
 * Builds a city backdrop from fixed sprites and up to four parallax layers of randomly chosen
 * scenery. The constructor fills catalogues of fountains, statues, trees and hanging pieces; Init
 * then places the fixed pictures and adds the layers, whose descriptions copy some catalogues and
 * point into others. UpdateLayer extends a layer by drawing elements until its cursor, elementX,
 * reaches the spawn edge; PlaceElementPiece, BuildArcade and AddSmoke move that cursor on. The
 * near layer also measures its own growth and flips m_variant, which both arcade layers read to
 * choose between arcades and fountains.
 */
#include "Game/Environments/CityBackground.h"

#include <algorithm>

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/ParticleSystemSprite.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// Registration is a side effect of initialising this constant at program start, so this source
// file has to be linked in for the factory to know the city.
const bool s_registered = BackgroundFactory::Register(
    BackgroundFactory::kCity, "city", []() -> BackgroundLayer* { return CityBackground::create(); });

constexpr int kBatch = 2;
// Must differ from the default tag of a node, which is -1 in cocos2d, or ordinary pieces would
// keep their anchors too.
constexpr int kKeepAnchor = 1;  // tag of arcade pieces: OnAdd leaves their anchor alone
// The four tints darken in every channel towards the viewer, red going 178, 132, 95, 59, so
// distant layers fade into the still paler clear colour.
const engine::ccColor3B kBack{178, 199, 211};
const engine::ccColor3B kWalls{132, 148, 154};
const engine::ccColor3B kFar{95, 123, 140};
const engine::ccColor3B kNear{59, 85, 105};

float ScaleX() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

// Mirrors the node and the sprites among its children.
void Mirror(engine::CCNode* node, bool flip) {
    // Flipping mirrors each picture in place and leaves scale and child offsets alone. Widths
    // therefore stay positive for the cursor arithmetic, and a part set off-centre stays on its
    // side.
    if (auto* sprite = dynamic_cast<engine::CCSprite*>(node)) sprite->setFlipX(flip);
    // The child array is null until a first child is added, so a plain sprite ends here.
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* child : *children)
            if (auto* sprite = dynamic_cast<engine::CCSprite*>(child)) sprite->setFlipX(flip);
}

// The rope limits go in as given, while the sideways offset becomes a symmetric range in screen
// scale: 64 gives -64 * ScaleX() to 64 * ScaleX().
BackgroundDecor Hanging(const char* name, float ropeMin, float ropeMax, float ropeY, float offsetX, bool flies) {
    BackgroundDecor decor(name, 70, false);
    decor.SetHanging(ropeMin, ropeMax, engine::CCPoint(0.f, ropeY));
    decor.offsetXMin = -offsetX * ScaleX();
    decor.offsetXMax = offsetX * ScaleX();
    if (flies) decor.particle = "particles/city_flies.plist";
    return decor;
}

// A null name leaves that list empty, and UpdateLayer then skips the part. The count applies to
// the middle pieces alone, and its upper end is exclusive: 2, 8 draws 2 to 7 of them.
CityElement Pieces(const char* left, const char* middle, const char* right, int countMin, int countMax, float scale) {
    CityElement e;
    if (left != nullptr) e.leftPieces.emplace_back(left, 70, false);
    if (middle != nullptr) e.middlePieces.emplace_back(middle, 70, false);
    if (right != nullptr) e.rightPieces.emplace_back(right, 70, false);
    e.countMin = countMin;
    e.countMax = countMax;
    e.scale = scale;
    return e;
}

// Leaves the piece lists empty and sets column sizes instead, which is what makes BuildArcade act
// on the element. Widths are scaled to the screen later; lintel and length are not multiplied by a
// scale.
CityElement Arcade(int countMin, int countMax, float colMin, float colMax, float bayMin, float bayMax, float lintelMin,
                   float lintelMax, float length) {
    CityElement e;
    e.columnSprite = "tile_base.png";
    e.arcSprites = StringUtils::NumberedFrames("arc_", 1, 6);
    e.footSprites = StringUtils::NumberedFrames("foot_", 1, 6);
    // Runs parallel to arcSprites: BuildArcade finds the end piece by the index of the chosen arc.
    // If the two lists differ in length, it draws no end pieces.
    e.arcEndSprites = StringUtils::NumberedFrames("arc_end_", 1, 6);
    e.columnWidthMin = colMin;
    e.columnWidthMax = colMax;
    e.bayWidthMin = bayMin;
    e.bayWidthMax = bayMax;
    e.lintelMin = lintelMin;
    e.lintelMax = lintelMax;
    e.columnLength = length;
    e.countMin = countMin;
    e.countMax = countMax;
    return e;
}

}  // namespace

// Takes batchZ before parallaxZ, the reverse of the ParallaxDesc constructor it forwards to. Both
// are ints, so swapped arguments would compile silently. The default gap of 300 to 1200 is shrunk
// further by the layer's ratio in UpdateLayer.
CityDesc::CityDesc(float scaleRatio_, const engine::CCPoint& ratio_, int zOrder_, int batchZ_, int parallaxZ_,
                   std::vector<std::string> sprites_, float y_, float maxGap_)
    : ParallaxDesc(scaleRatio_, ratio_, zOrder_, parallaxZ_, batchZ_, std::move(sprites_), y_, maxGap_),
      gapMin(300.f * ScaleX()), gapMax(1200.f * ScaleX()) {}

// The upper bound of Random::Int is exclusive, as its use for list indices shows, so 51 of 101
// outcomes start with variant 1. The hanging lists must be complete before Init, because the
// arcade layers keep pointers to them.
CityBackground::CityBackground() : m_variant(Random::Int(0, 101) < 51 ? 1 : 2) {
    std::vector<DecorPart> uppers;
    // Offsets are matched to frames by position, and frames count from one: upperY[0], 35, belongs
    // to upper piece 1.
    const float upperY[] = {35.f, 50.f, 44.f, 44.f, 33.f};
    for (int i = 0; i < 5; ++i) uppers.emplace_back(StringUtils::NumberedFrame("fountain_upper_", i + 1), engine::CCPoint(0.f, upperY[i]), true);
    for (const char* bottom : {"fountain_bottom_01.png", "fountain_bottom_02.png"}) {
        BackgroundDecor fountain(bottom, 100, true);
        fountain.AddPartGroups({uppers});
        m_fountainDecors.push_back(fountain);
    }

    for (const char* statue : {"statue_01", "statue_02"}) {
        const std::string s = statue;
        std::vector<std::vector<DecorPart>> groups;
        for (const char* part : {"_stand_", "_torso_", "_head_", "_legs_", "_l_hand_", "_r_hand_"}) {
            std::vector<DecorPart> group;
            for (int n = 1; n <= 3; ++n) {
                const int number = std::string(part) == "_head_" ? 3 : n;  // only the third head exists
                group.emplace_back(StringUtils::NumberedFrame(s + part, number), engine::CCPoint(0.f, 0.f), false);
            }
            groups.push_back(group);
        }
        BackgroundDecor decor(s + ".png", 100, true);
        decor.AddPartGroups(groups);
        m_statueDecors.push_back(decor);
    }
    // Builds one tree: a first group of stands, then one group per leaf set. The set {1, 2, 6}
    // becomes leaves 1, 2 and 6 followed by the tree_01.png part, so eight sets give nine groups.
    auto tree = [](const char* branches, const char* leafPrefix, const std::vector<std::vector<int>>& leafSets) {
        std::vector<std::vector<DecorPart>> groups;
        std::vector<DecorPart> stand;
        for (int n = 1; n <= 3; ++n) stand.emplace_back(StringUtils::NumberedFrame("statue_01_stand_", n), engine::CCPoint(0.f, -30.f), true);
        stand.emplace_back("tree_01.png", engine::CCPoint(0.f, 0.f), true);
        groups.push_back(stand);
        for (const std::vector<int>& leaves : leafSets) {
            std::vector<DecorPart> group;
            for (int n : leaves) group.emplace_back(StringUtils::NumberedFrame(leafPrefix, n), engine::CCPoint(0.f, 0.f), false);
            group.emplace_back("tree_01.png", engine::CCPoint(0.f, 0.f), true);
            groups.push_back(group);
        }
        BackgroundDecor decor(branches, 100, true);
        decor.AddPartGroups(groups);
        return decor;
    };
    // The sets follow the pattern n, n+1, n+5, wrapping after 8, so each of the eight leaf
    // pictures turns up in three sets: leaf 1 is in the first, fourth and eighth.
    m_statueDecors.push_back(tree("tree_01_branches_01.png", "tree_01_leaves_",
                                  {{1, 2, 6}, {2, 3, 7}, {3, 4, 8}, {4, 5, 1}, {5, 6, 2}, {6, 7, 3}, {7, 8, 4}, {8, 1, 5}}));
    // Leaf numbers stay within 1 to 7 here, so the sets of the first tree cannot be reused.
    m_statueDecors.push_back(tree("tree_02_branches_01.png", "tree_02_leaves_",
                                  {{1, 2, 6}, {2, 3, 7}, {3, 4, 7}, {4, 5, 1}, {5, 6, 2}, {6, 7, 3}}));

    const std::vector<std::vector<DecorPart>> torsos = {
        {DecorPart("decor_torso_01.png", engine::CCPoint(8.f, 11.f), true),
         DecorPart("decor_torso_03.png", engine::CCPoint(7.f, 14.f), true)}};
    // Hangs in the near arcade, with shorter ropes than the far list for most entries. The two
    // cages must stay at the front, since the loop below addresses them by index.
    m_shortHangingDecors = {Hanging("decor_cage_01.png", 100.f, 230.f, 0.f, 64.f, true),
                            Hanging("decor_cage_02.png", 100.f, 230.f, 0.f, 64.f, true),
                            Hanging("decor_torso_02.png", 100.f, 230.f, -7.f, 64.f, true),
                            Hanging("decor_torso_01.png", 100.f, 230.f, -10.f, 64.f, true),
                            Hanging("chandelier_01.png", 80.f, 100.f, -5.f, 0.f, false),
                            Hanging("decor_death_body_02.png", 104.f, 180.f, -2.f, 100.f, true),
                            Hanging("decor_death_body_03.png", 104.f, 180.f, -2.f, 100.f, true)};
    // Same layout for the far arcade, again with the cages first.
    m_longHangingDecors = {Hanging("decor_cage_01.png", 200.f, 300.f, 0.f, 32.f, true),
                           Hanging("decor_cage_02.png", 200.f, 300.f, 0.f, 32.f, true),
                           Hanging("decor_torso_02.png", 200.f, 300.f, -6.f, 32.f, true),
                           Hanging("decor_torso_01.png", 200.f, 300.f, -8.f, 32.f, true),
                           Hanging("chandelier_01.png", 150.f, 180.f, -4.f, 0.f, false),
                           Hanging("decor_death_body_01.png", 104.f, 180.f, -2.f, 100.f, true),
                           Hanging("decor_death_body_04.png", 104.f, 180.f, -2.f, 100.f, true)};
    // Puts the torso parts into entries 0 and 1 of both lists, the cages. Inserting another decor
    // before them would hand the torsos to the wrong piece.
    for (std::vector<BackgroundDecor>* list : {&m_shortHangingDecors, &m_longHangingDecors})
        for (size_t i = 0; i < 2; ++i) (*list)[i].AddPartGroups(torsos);
}

// Brings 8-bit channels into the 0 to 1 range that OpenGL expects, 224 becoming about 0.88. The
// clear colour is global state that outlives a layer, so Init sets it again for the city.
void CityBackground::SetClearColor() { engine::ccglClearColor(224.f / 255.f, 238.f / 255.f, 245.f / 255.f, 1.f); }

// Depth comes from the z values rather than the call order: sun 0, back buildings 1, walls 2,
// ground 5, beams 6, far arcade 10, near arcade 20, overlay 30. A missing frame drops its own
// sprite and the rest is still built.
void CityBackground::Init() {
    BackgroundLayer::Init();
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    const float W = screen.width, H = screen.height;
    SetClearColor();
    const int topCentre = ScreenUtils::AlignCenterX | ScreenUtils::AlignTop;
    const int bottomCentre = ScreenUtils::AlignCenterX | ScreenUtils::AlignBottom;

    // Stays 1 when the sun frame is missing, because the beams are sized from it as well.
    float sunScale = 1.f;
    if (engine::CCSprite* sun = CreateFrameSprite("sun.png")) {
        ScreenUtils::NodeSetPosOnScreen(sun, topCentre, engine::CCPointZero, true);
        const engine::CCSize s = sun->getContentSize();
        // The smaller ratio fits the whole picture on the screen. For a 480 by 320 screen and a
        // 256 by 256 sun, min(1.875, 1.25) gives 1.25, and the beams get 5.
        sunScale = std::min(W / s.width, H / s.height);
        sun->setScale(sunScale);
        AddSprite(sun, 0, kBatch);
    }
    // The two beams lie on one place over the whole screen: stacked, they may be filled once.
    engine::SpriteStack* beams = engine::SpriteStack::create();
    if (engine::CCSprite* beam = CreateFrameSprite("sunbeam_01.png")) {
        ScreenUtils::NodeSetPosOnScreen(beam, topCentre, engine::CCPointZero, true);
        beam->setScale(sunScale * 4.f);
        // A three-second pulse, dimming first. The closing nullptr ends the variable argument list
        // of CCSequence::create and must stay.
        beam->runAction(engine::CCRepeatForever::create(engine::CCSequence::create(
            engine::CCFadeTo::create(1.5f, 20), engine::CCFadeTo::create(1.5f, 255), nullptr)));
        beams->addChild(beam);
    }
    if (engine::CCSprite* beam = CreateFrameSprite("sunbeam_02.png")) {
        ScreenUtils::NodeSetPosOnScreen(beam, topCentre, engine::CCPointZero, true);
        beam->setScale(sunScale * 4.f);
        beam->setOpacity(50);
        // The same pulse in opposite phase, brightening first, so one beam gains strength while
        // the other loses it. The opacity of 50 set above matters for the first rise only; later
        // ones start from 20.
        beam->runAction(engine::CCRepeatForever::create(engine::CCSequence::create(
            engine::CCFadeTo::create(1.5f, 255), engine::CCFadeTo::create(1.5f, 20), nullptr)));
        beams->addChild(beam);
    }
    // With both frames missing there is no first child to read, hence the count check. The batch
    // is chosen by the first beam's texture and a batch draws with one texture, so both beam
    // frames must come from the same one.
    if (beams->getChildrenCount() > 0) {
        auto* first = static_cast<engine::CCSprite*>(beams->getChildren()->data().front());
        if (engine::CCSpriteBatchNode* batch = GetBatchNode(kBatch, first->getTexture())) batch->addChild(beams, 6);
    }

    AddBackBuildings();
    AddWalls();
    // Switch 2 removes both arcades, switch 3 just the far one. Without the near layer m_variant
    // no longer changes, which does not matter then, as the walls have a single catalogue for both
    // variants.
    if (!GraphicsSwitches::IsOn(2)) {
        if (!GraphicsSwitches::IsOn(3)) AddFarArcade();
        AddNearArcade();
    }

    if (engine::CCSprite* ground = CreateFrameSprite("ground.png")) {
        ScreenUtils::NodeSetPosOnScreen(ground, bottomCentre, engine::CCPoint(0.f, 89.f), true);
        ground->setScaleX(W / ground->getContentSize().width);
        ground->setScaleY(0.5f);
        AddSprite(ground, 5, kBatch);
    }
    if (engine::CCSprite* band = CreateFrameSprite("tile_base.png")) {
        ScreenUtils::NodeSetPosOnScreen(band, bottomCentre, engine::CCPointZero, true);
        band->setScaleX(W / band->getContentSize().width);
        // The band is 91 scaled units high while the near arcade layer stands at 89, so the two
        // overlap by 2 units and leave no slit.
        band->setScaleY(ScaleY() * 91.f / band->getContentSize().height);
        band->setColor(kNear);
        AddSprite(band, 5, kBatch);
    }
    if (GraphicsSwitches::IsOn(0)) {
        if (engine::CCSprite* overlay = CreateFrameSprite("overlay_collored.png")) {
            ScreenUtils::NodeSetPosOnScreen(overlay, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                            engine::CCPointZero, true);
            // The extra 20 units in width and height carry the overlay past the screen borders.
            overlay->setScaleX((W + 20.f) / overlay->getContentSize().width);
            overlay->setScaleY((H + 20.f) / overlay->getContentSize().height);
            AddSprite(overlay, 30, kBatch);
        }
    }
}

void CityBackground::AddBackBuildings() {
    if (engine::CCSprite* band = CreateFrameSprite("tile_base.png")) {
        ScreenUtils::NodeSetPosOnScreen(band, ScreenUtils::AlignCenterX | ScreenUtils::AlignBottom, engine::CCPointZero,
                                        true);
        band->setScaleX(ScreenUtils::GetScreenSize().width / band->getContentSize().width);
        // Reaches 152 units, 2 above the y of 150 given to the row of buildings, so no sky shows
        // under them.
        band->setScaleY(ScaleY() * 152.f / band->getContentSize().height);
        band->setColor(kBack);
        AddSprite(band, 1, kBatch);
    }
    // This description gets sprite names and no elements, so the element part of UpdateLayer
    // returns early for it. Its z order of 1 is also what OnAdd and the smoke test in UpdateLayer
    // recognise it by.
    auto desc = std::make_unique<CityDesc>(1.f, engine::CCPoint(0.95f, 1.f), 1, kBatch, 0,
                                           StringUtils::NumberedFrames("back_buildings_", 1, 19), 150.f, 50.f * ScaleX());
    desc->decor = DecorDesc{kBack, 0.8f, 1.0f, 0.2f};
    desc->gapMin = 3000.f * ScaleX();
    desc->gapMax = 6000.f * ScaleX();
    AddLayer(std::move(desc));
}

void CityBackground::AddWalls() {
    auto desc = std::make_unique<CityDesc>(1.f, engine::CCPoint(0.9f, 1.f), 2, kBatch, 1, std::vector<std::string>{},
                                           130.f, 0.f);
    desc->decor = DecorDesc{kWalls, 0.4f, 0.4f, 0.2f};
    // Cancels the layer's decor scale for railings and walls: 0.4 * 2.5 = 1, their natural size.
    // Statues and trees are not given this factor.
    const float scale = 1.f / desc->decor.scaleMax;
    CityElement statue;
    statue.middlePieces = m_statueDecors;
    statue.randomFlip = true;
    // Key 0 is the fallback when the current variant has no catalogue, so the walls look the same
    // in both variants.
    std::vector<CityElement>& elements = desc->elements[0];
    elements.push_back(Pieces("railing_start.png", "railing_midle.png", "railing_start.png", 2, 8, scale));
    elements.push_back(statue);
    // An entry without pieces adds nothing but its gap, which leaves an open stretch between two
    // neighbours.
    elements.push_back(CityElement{});
    // One to three middle pieces plus the right piece, all the same picture, make a wall of two to
    // four sections before any rounding by evenCount.
    for (const char* wall : {"walls_01.png", "walls_02.png", "walls_03.png"})
        elements.push_back(Pieces(nullptr, wall, wall, 1, 4, scale));
    AddLayer(std::move(desc));
}

void CityBackground::AddFarArcade() {
    auto desc = std::make_unique<CityDesc>(1.f, engine::CCPoint(0.8f, 1.f), 10, kBatch, 2, std::vector<std::string>{},
                                           115.f, 0.f);
    desc->decor = DecorDesc{kFar, 0.6f, 0.6f, 0.3f};
    // A pointer into this object, not a copy: the list must not be replaced or destroyed while the
    // layer is in use.
    desc->hangingDecors = &m_longHangingDecors;
    CityElement statue;
    statue.middlePieces = m_statueDecors;
    statue.randomFlip = true;
    CityElement fountain;
    fountain.middlePieces = m_fountainDecors;
    // Variant 1 mixes arcades, statues and open stretches; variant 2 below shows fountains. The
    // arcade draws 4 to 7 columns.
    desc->elements[1] = {Arcade(4, 8, 15.f, 35.f, 50.f, 80.f, 25.f, 50.f, 205.f), statue, CityElement{}};
    desc->elements[2] = {fountain};
    AddLayer(std::move(desc));
}

void CityBackground::AddNearArcade() {
    auto desc = std::make_unique<CityDesc>(1.f, engine::CCPoint(0.7f, 1.f), 20, kBatch, 3, std::vector<std::string>{},
                                           89.f, 0.f);
    desc->decor = DecorDesc{kNear, 1.f, 1.f, 0.2f};
    desc->hangingDecors = &m_shortHangingDecors;
    CityElement statue;
    statue.middlePieces = m_statueDecors;
    statue.randomFlip = true;
    CityElement fountain;
    fountain.middlePieces = m_fountainDecors;
    // The lintel may be negative here. At -20 the arches start 20 units above the screen's top
    // edge and BuildArcade draws no filler over the bays.
    desc->elements[1] = {Arcade(5, 7, 25.f, 40.f, 75.f, 100.f, -30.f, 30.f, 230.f), statue, CityElement{}};
    desc->elements[2] = {fountain};
    AddLayer(std::move(desc));
}

// Untagged nodes get a lower left anchor, so their positions mean that corner. The tag has to be
// set before a node arrives here, or the anchors that arcade and hanging pieces are placed by
// would be lost.
void CityBackground::OnAdd(engine::CCNode* node, int zOrder) {
    BackgroundLayer::OnAdd(node, zOrder);
    if (node->getTag() != kKeepAnchor) node->setAnchorPoint(engine::CCPoint(0.f, 0.f));
    auto* sprite = dynamic_cast<engine::CCSprite*>(node);
    // Z order 1 belongs to the back buildings. They get their tint, a random size and a random
    // flip here, since they do not pass through PlaceElementPiece.
    if (sprite == nullptr || zOrder != 1) return;
    sprite->setColor(kBack);
    sprite->setScale(Random::Float(1.f, 2.f));
    sprite->setFlipX(Random::CoinFlip());
}

void CityBackground::UpdateLayer(ParallaxDesc* base) {
    BackgroundLayer::UpdateLayer(base);
    // Holds because all four layers this class adds are built as CityDesc; a plain ParallaxDesc
    // would make the cast invalid.
    auto* desc = static_cast<CityDesc*>(base);
    // The back layer has no elements, so its elementX is free to serve as the smoke cursor.
    if (GraphicsSwitches::IsOn(1) && desc->zOrder == 1) {
        const float edge = GetSpawnEdge(desc);
        while (desc->elementX < edge) AddSmoke(desc);
    }
    if (desc->elements.empty()) return;
    auto it = desc->elements.find(m_variant);
    if (it == desc->elements.end()) it = desc->elements.find(0);
    const float x0 = desc->elementX;
    if (it != desc->elements.end() && !it->second.empty()) {
        const std::vector<CityElement>& catalogue = it->second;
        const int n = static_cast<int>(catalogue.size());
        const float edge = GetSpawnEdge(desc);
        while (desc->elementX < edge) {
            int c = Random::Int(0, n);
            // Avoids the same entry twice in a row by stepping to the next: with n = 3, a repeated
            // 2 becomes 0. A catalogue of one, such as the fountains, gives (0 + 1) % 1 = 0 and
            // simply repeats.
            if (static_cast<float>(c) == desc->lastElement) c = (c + 1) % n;
            desc->lastElement = static_cast<float>(c);
            const CityElement element = catalogue[static_cast<size_t>(c)];
            // Picks a random record, builds it and places it at the cursor. Null means no sprite
            // could be made; the cursor then stays where it is and the callers skip the mirroring.
            auto piece = [&](const std::vector<BackgroundDecor>& list) -> engine::CCNode* {
                engine::CCPoint p;
                const BackgroundDecor& record = list[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(list.size())))];
                engine::CCSprite* node = record.CreateSprite(desc->decor, p);
                return node != nullptr ? PlaceElementPiece(desc, element, node) : nullptr;
            };
            if (!element.leftPieces.empty())
                if (engine::CCNode* node = piece(element.leftPieces)) Mirror(node, element.flipLeft);
            if (!element.middlePieces.empty()) {
                int k = Random::Int(element.countMin, element.countMax);
                // Rounds an odd count up, so 7 becomes 8 and the result can reach countMax
                // although the draw excludes it.
                if (element.evenCount && k % 2 == 1) ++k;
                for (int i = 0; i < k; ++i) {
                    engine::CCNode* node = piece(element.middlePieces);
                    if (node == nullptr) continue;
                    // Random flipping takes precedence; otherwise the second, fourth and further
                    // even-numbered pieces take the flipOdd setting.
                    if (element.randomFlip) {
                        if (Random::CoinFlip()) Mirror(node, true);
                    } else if (i % 2 == 1) {
                        Mirror(node, element.flipOdd);
                    }
                }
            }
            if (!element.rightPieces.empty())
                if (engine::CCNode* node = piece(element.rightPieces)) Mirror(node, element.flipRight);
            BuildArcade(desc, element);
            // High-ratio layers get smaller gaps: before screen scaling, the walls at 0.9 leave 30
            // to 120 units and the near arcade at 0.7 leaves 90 to 360. The ratio must stay below
            // 1, because for an element without pieces this is the sole step that moves the cursor
            // and lets the loop end.
            desc->elementX += Random::Float(desc->gapMin, desc->gapMax) * (1.f - desc->ratio.x);
        }
    }
    // Only the near layer measures, so both arcade layers follow one switch. Growth includes the
    // gaps: 400 and then 350 makes 750, which flips the variant and restarts at 0, dropping the
    // surplus. The new catalogue is used from the next update of a layer.
    if (desc->zOrder == 20) {
        m_variantDistance += desc->elementX - x0;
        if (m_variantDistance > 700.f) {
            m_variant = m_variant == 1 ? 2 : 1;
            m_variantDistance = 0.f;
        }
    }
}

// Reuses a pooled system when there is one and creates it otherwise. Colours and resetSystem are
// applied in both cases, so a reused system starts afresh.
void CityBackground::AddSmoke(CityDesc* desc) {
    ParticleSystemQuad* smoke = GetPooledParticle("particles/city_smoke.plist");
    if (smoke == nullptr) {
        smoke = NewPooledParticle("particles/city_smoke.plist", [&]() -> ParticleSystemQuad* {
            return ParticleSystemSprite::create("particles/city_smoke.plist", "s_01_01.png",
                                                GetBatchNode(desc->batchZ, nullptr), 0);
        });
    }
    if (smoke != nullptr) {
        smoke->setPositionType(engine::kCCPositionTypeFree);
        smoke->setStartColor(engine::ccColor4F{160.f / 255.f, 160.f / 255.f, 160.f / 255.f, 1.f});
        smoke->setEndColor(engine::ccColor4F{160.f / 255.f, 160.f / 255.f, 160.f / 255.f, 0.f});
        smoke->resetSystem();
        AddParallaxSprite(smoke, engine::CCPoint(desc->elementX, 100.f), desc);
        smoke->referenceNode = static_cast<engine::CCNode*>(smoke->getUserObject());
        // A reused system may still have its parent, and cocos2d does not accept a node that
        // already has one.
        if (smoke->getParent() == nullptr) addChild(smoke, 0);
    }
    // Runs even when no smoke could be made; otherwise the loop in UpdateLayer would not end.
    desc->elementX += Random::Float(100.f, 500.f);
}

// Neighbours overlap by 2 units to hide the seam. With the cursor at 100 and a scaled width of
// 100, the piece covers 98 to 198, the cursor moves to 198 and the next piece starts at 196.
engine::CCNode* CityBackground::PlaceElementPiece(CityDesc* desc, const CityElement& element, engine::CCNode* node) {
    const engine::CCPoint position(desc->elementX - 2.f, desc->y * ScaleY());
    node->setPosition(position);
    if (auto* sprite = dynamic_cast<engine::CCSprite*>(node)) {
        sprite->setColor(desc->decor.color);
        sprite->setScale(Random::Float(desc->decor.scaleMin, desc->decor.scaleMax) * element.scale);
        AddSprite(sprite, desc->zOrder, desc->batchZ);
    }
    AddParallaxSprite(node, position, desc);
    // Must follow setScale, as it reads the final scale. The minimum of 1 keeps the cursor moving
    // for very narrow pieces.
    desc->elementX += std::max(node->getContentSize().width * node->getScaleX() - 2.f, 1.f);
    return node;
}

// Creates one tagged piece, or skips it if the frame is missing. Flipping leaves the anchor alone,
// so a mirrored piece with anchor x of 1 still extends to the left of its position.
void CityBackground::AddArcadePiece(CityDesc* desc, const std::string& name, const engine::CCPoint& position,
                                    const engine::CCPoint& anchor, bool mirrored, float scaleX, float scaleY) {
    engine::CCSprite* piece = CreateFrameSprite(name);
    if (piece == nullptr) return;
    piece->setTag(kKeepAnchor);
    piece->setColor(desc->decor.color);
    piece->setAnchorPoint(anchor);
    piece->setFlipX(mirrored);
    piece->setScaleX(scaleX);
    piece->setScaleY(scaleY);
    AddSprite(piece, desc->zOrder, desc->batchZ);
    AddParallaxSprite(piece, position, desc);
}

void CityBackground::BuildArcade(CityDesc* desc, const CityElement& e) {
    // UpdateLayer calls this for all elements; those without column sizes leave here and the
    // cursor is untouched.
    if (!(e.columnWidthMin > 0.f && e.columnWidthMax > 0.f && e.columnLength > 0.f)) return;
    const float H = ScreenUtils::GetScreenSize().height;
    // Extra screen height goes into the columns, so their foot stays at H - L = 320 -
    // columnLength. A length of 230 puts it at 90 on a screen 320 high (L = 230) and on one 400
    // high (L = 310).
    const float L = e.columnLength + (H - 320.f);
    int k = Random::Int(e.countMin, e.countMax);
    if (e.evenCount && k % 2 == 1) ++k;
    const float colW = Random::Float(e.columnWidthMin, e.columnWidthMax) * ScaleX();
    const float bay = Random::Float(e.bayWidthMin, e.bayWidthMax) * ScaleX();
    const float half = bay / 2.f;
    const float lintel = Random::Float(e.lintelMin, e.lintelMax);
    auto pick = [](const std::vector<std::string>& list) {
        return list.empty() ? std::string() : list[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(list.size())))];
    };
    const std::string foot = pick(e.footSprites);
    const std::string arc = pick(e.arcSprites);
    std::string end;
    if (!arc.empty() && e.arcEndSprites.size() == e.arcSprites.size()) {
        const auto at = std::find(e.arcSprites.begin(), e.arcSprites.end(), arc);
        end = e.arcEndSprites[static_cast<size_t>(at - e.arcSprites.begin())];
    }
    // The sprites made here serve for measuring and are not added to the scene. A size of 1 by 1
    // stands in for a missing frame and keeps the divisions below defined.
    engine::CCSize arcSize(1.f, 1.f);
    if (!arc.empty())
        if (engine::CCSprite* measure = CreateFrameSprite(arc)) arcSize = measure->getContentSize();
    engine::CCSize column(1.f, 1.f);
    if (engine::CCSprite* measure = CreateFrameSprite(e.columnSprite)) column = measure->getContentSize();

    const float x = desc->elementX;
    // Offset from x to the edge being built: a column moves it to its right side, a bay to the
    // next column. With columns of 30, bays of 80 and k = 3, columns start at 0, 110 and 220 and
    // the sum ends at 250.
    float sum = 0.f;
    for (int i = 0; i < k; ++i) {
        AddArcadePiece(desc, e.columnSprite, engine::CCPoint(x + sum, H - L), engine::CCPoint(0.f, 0.f), false,
                       colW / column.width, L / column.height);
        sum += colW;
        // Something hangs in the middle of about three bays in ten, 31 of 101 outcomes. The last
        // column is excluded because no bay follows it.
        if (desc->hangingDecors != nullptr && !desc->hangingDecors->empty() && i != k - 1 &&
            Random::Int(0, 101) <= 30) {
            const std::vector<BackgroundDecor>& list = *desc->hangingDecors;
            const BackgroundDecor record = list[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(list.size())))];
            engine::CCPoint p(x + sum + half, 0.f);
            if (engine::CCSprite* node = record.CreateSprite(desc->decor, p)) {
                node->setTag(kKeepAnchor);
                AddSprite(node, desc->zOrder, desc->batchZ);
                AddParallaxSprite(node, p, desc);
                if (GraphicsSwitches::IsOn(1)) {
                    ParticleSystemQuad* system = record.particle.empty() ? nullptr : GetPooledParticle(record.particle);
                    if (system == nullptr) {
                        system = NewPooledParticle(record.particle,
                                                   [&] { return record.CreateParticle(desc->decor); });
                    }
                    if (system != nullptr) {
                        const float h = node->getContentSize().height;
                        // Works out the vertical middle of the decor whatever its anchor: with h =
                        // 60 and an anchor y of 1 the flies sit at p.y - 30, with 0.5 at p.y
                        // itself.
                        AddParallaxSprite(system, engine::CCPoint(p.x, p.y - h * node->getAnchorPoint().y + h / 2.f), desc);
                        // A pooled system can still hang on its former parent, so it is detached
                        // before the registry takes it. Passing false keeps its actions and
                        // scheduled updates alive.
                        if (system->getParent() != nullptr) system->removeFromParentAndCleanup(false);
                        auto* group = static_cast<engine::CCNode*>(system->getUserObject());
                        ParticleBatchRegistry::Instance().Add(system, desc->zOrder, group);
                        system->referenceNode = group;
                    }
                }
            }
        }
        // Closes the outer sides of the run: a mirrored end and foot left of the first column,
        // plain ones right of the last. They reach beyond the width counted in sum, into the gaps
        // beside the arcade.
        if (!end.empty()) {
            const float capScale = half / arcSize.width;
            // Brings the end's lower edge level with the arch. With half = 40 and an arc of 80 by
            // 60, the scale is 0.5 and the end starts 30 below the lintel line.
            const float capY = H - lintel - arcSize.height * capScale;
            if (i == 0) {
                if (!foot.empty())
                    AddArcadePiece(desc, foot, engine::CCPoint(x + 0.5f, H - L), engine::CCPoint(1.f, 0.f), true, 1.f, 1.f);
                AddArcadePiece(desc, end, engine::CCPoint(x + 0.5f, capY), engine::CCPoint(1.f, 0.f), true, capScale,
                               capScale);
            } else if (i == k - 1) {
                if (!foot.empty())
                    AddArcadePiece(desc, foot, engine::CCPoint(x + sum - 0.5f, H - L), engine::CCPoint(0.f, 0.f), false,
                                   1.f, 1.f);
                AddArcadePiece(desc, end, engine::CCPoint(x + sum - 0.5f, capY), engine::CCPoint(0.f, 0.f), false,
                               capScale, capScale);
            }
        }
        // Leaving before the bay is added makes k columns enclose k - 1 bays, and sum stops at the
        // right edge of the last column.
        if (i == k - 1) break;
        if (!arc.empty()) {
            // Each half arch reaches 0.5 into its column and both meet in mid-bay. With a bay of
            // 80 they cover -0.5 to 40 and 40 to 80.5.
            const float s = (half + 0.5f) / arcSize.width;
            AddArcadePiece(desc, arc, engine::CCPoint(x + sum - 0.5f, H - lintel + 0.5f), engine::CCPoint(0.f, 1.f), false,
                           s, s);
            AddArcadePiece(desc, arc, engine::CCPoint(x + sum + bay + 0.5f, H - lintel + 0.5f), engine::CCPoint(1.f, 1.f),
                           true, s, s);
        }
        if (!foot.empty()) {
            AddArcadePiece(desc, foot, engine::CCPoint(x + sum - 0.5f, H - L), engine::CCPoint(0.f, 0.f), false, 1.f, 1.f);
            AddArcadePiece(desc, foot, engine::CCPoint(x + sum + bay + 0.5f, H - L), engine::CCPoint(1.f, 0.f), true, 1.f,
                           1.f);
        }
        // Fills the space between the arch tops and the top of the screen. With a lintel of zero
        // or less the arches already start at the edge or above it, and the height would not be
        // positive.
        if (lintel > 0.f)
            AddArcadePiece(desc, e.columnSprite, engine::CCPoint(x + sum, H - lintel), engine::CCPoint(0.f, 0.f), false,
                           bay / column.width, lintel / column.height);
        sum += bay;
    }
    // Moves the cursor once the run is complete, since the pieces above are placed relative to the
    // old value in x. UpdateLayer adds the gap afterwards.
    desc->elementX += sum;
}

}  // namespace game
