/*
 * Builds the cave out of fixed pieces (ground, strips, overlay), a sun layer and two or three rock
 * layers that grow ahead of the camera. On each update the base class lays the sun and removes old
 * nodes, then every rock layer adds pieces of the current run kind until its nextPieceX passes the
 * spawn edge. The run kind is shared by the rock layers, but the z 20 layer alone measures the
 * distance and picks the next kind, so Init adds it last. Rock frames are drawn from bags that are
 * refilled when empty.
 */
#include "Game/Environments/CaveBackground.h"

#include <algorithm>

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// Registers the cave during static initialisation. The lambda spells out its return type because a
// conversion to Creator needs exactly BackgroundLayer*, not a pointer to a derived class.
const bool s_registered = BackgroundFactory::Register(
    BackgroundFactory::kCave, "cave", []() -> BackgroundLayer* { return CaveBackground::create(); });

constexpr int kBatch = 2;
const engine::ccColor3B kFarColor{98, 141, 143};
const engine::ccColor3B kMiddleColor{135, 179, 182};
const engine::ccColor3B kNearColor{175, 237, 236};

float ArtScale() { return ScreenUtils::ResourceScale; }
float Height() { return ScreenUtils::GetScreenSize().height; }
// A value drawn from [a, b), or a when the range is empty or reversed.
float Draw(float a, float b) { return b > a ? Random::Float(a, b) : a; }


// Built once; the bags take copies of these lists, so drawing from a bag leaves the list whole.
const std::vector<std::string>& SpaceUp() {
    static const std::vector<std::string> n = StringUtils::NumberedFrames("space_up_", 1, 6);
    return n;
}
const std::vector<std::string>& SpaceDown() {
    static const std::vector<std::string> n = StringUtils::NumberedFrames("space_do_", 1, 6);
    return n;
}
const std::vector<std::string>& Struts() {
    static const std::vector<std::string> n = StringUtils::NumberedFrames("arc_strut_", 1, 4);
    return n;
}
const std::vector<std::string>& ArcUp() {
    static const std::vector<std::string> n = StringUtils::NumberedFrames("arc_up_", 1, 8);
    return n;
}
// The names of the second, shorter range go in twice, so a full bag offers them twice as often as
// the rest.
const std::vector<std::string>& ArcDown() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> names = StringUtils::NumberedFrames("arc_do_", 1, 8);
        for (const std::string& again : StringUtils::NumberedFrames("arc_do_", 1, 4)) names.push_back(again);
        return names;
    }();
    return n;
}
const std::vector<std::string>& Holes() {
    static const std::vector<std::string> n = StringUtils::NumberedFrames("hole_", 1, 5);
    return n;
}
const std::vector<std::string>& Remains() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> names{"decor_death_ogre.png"};
        for (const std::string& s : StringUtils::NumberedFrames("decor_dragon_head_", 1, 4)) names.push_back(s);
        for (const std::string& s : StringUtils::NumberedFrames("decor_mess_", 1, 3)) names.push_back(s);
        names.push_back("decor_ribs.png");
        return names;
    }();
    return n;
}

struct RockNumbers {
    float scale, ceilingY, floorDepth, strutGap, columnHeight;
};
// In each row columnHeight equals floorDepth, so a column standing on the floor line ends exactly
// at the top of the screen: the height less 1705 scaled, plus 1705 scaled. Change the two
// together.
constexpr RockNumbers kRocks[3] = {{0.8f, 55.f, 1705.f, 7.f, 1705.f},
                                   {0.9f, 35.f, 1821.f, 8.f, 1821.f},
                                   {1.0f, 15.f, 1989.f, 9.f, 1989.f}};

// Needs an action that is already running on a node. The first step of an interval action only
// starts its clock and ignores the time passed, so a zero step comes first and the random one then
// counts. A flicker lasts 0.1 to 0.4 seconds, so this step can carry it past its end and fire its
// closing callback at once.
void StartFromRandomPoint(engine::CCAction* action) {
    action->step(0.f);
    action->step(Random::Float(0.f, 1.f));
}

// A fade of a random length to a random opacity, the length drawn first: two draws as arguments of
// one call run in no fixed order.
engine::CCFadeTo* FadeToRandom(float shortest, float longest, float dimmest, float brightest) {
    const float seconds = Random::Float(shortest, longest);
    const float opacity = Random::Float(dimmest, brightest);
    // The bounds must lie within 0 to 255 to fit a byte; the cast drops the fraction, so 199.7
    // becomes 199.
    return engine::CCFadeTo::create(seconds, static_cast<GLubyte>(opacity));
}

}  // namespace

CaveBackground::CaveBackground() : m_decorKinds(MakeHangingDecor(CagesAndBodies(), CageTorsos(10.f))) {}

float CaveBackground::CeilingLine(const CaveDesc* desc) const { return Height() - desc->ceilingY; }
// With a screen 320 high and an ArtScale of 0.125, a depth of 1705 puts the floor at about 107.
// The ceiling offset above is not scaled by the art.
float CaveBackground::FloorLine(const CaveDesc* desc) const { return Height() - desc->floorDepth * ArtScale(); }

void CaveBackground::SetClearColor() { engine::ccglClearColor(0.f, 0.f, 0.f, 1.f); }

// The base call comes first because it makes the parallax node. The layers are added after it, so
// they get their first pieces on the next update.
void CaveBackground::Init() {
    BackgroundLayer::Init();
    SetClearColor();
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    const float W = screen.width, H = screen.height;
    // This sprite is only measured, not added; the visible suns come from the sun layer below.
    if (engine::CCSprite* sun = CreateFrameSprite("sun.png")) m_sunHeight = sun->getContentSize().height;
    if (engine::CCSprite* ground = CreateFrameSprite("ground.png")) {
        ground->setScaleX(W / ground->getContentSize().width);
        ground->setAnchorPoint(engine::CCPoint(0.5f, 1.f));
        // The suns hang from the top at double size, so they end at H less twice their height. The
        // ground starts 1 higher to cover the seam: H 320 and a sun 60 high give 200 and 201.
        ground->setPosition(engine::CCPoint(W / 2.f, H - 2.f * m_sunHeight + 1.f));
        AddSprite(ground, 1, kBatch);
    }
    if (engine::CCSprite* strip = CreateFrameSprite("tile_base.png")) {
        ScreenUtils::NodeSetPosOnScreen(strip, ScreenUtils::AlignBottom | ScreenUtils::AlignCenterX,
                                        engine::CCPointZero, true);
        strip->setScaleX(W / strip->getContentSize().width);
        strip->setScaleY(100.f / strip->getContentSize().height);
        strip->setColor(kNearColor);
        AddSprite(strip, 0, kBatch);
    }

    // Its z of 1 is what OnAdd and UpdateLayer test to tell the sun from the rocks. At ratio 0.9
    // it moves by a tenth of the camera x.
    AddLayer(std::make_unique<CaveDesc>(1.f, engine::CCPoint(0.9f, 1.f), 1, 0, kBatch,
                                        std::vector<std::string>{"sun.png"}, H));
    const bool reduced = GraphicsSwitches::IsOn(2);
    AddRockLayer(engine::CCPoint(0.8f, 1.f), 2, 1, kFarColor, 0, 0.f, true);
    // The middle layer can be left out freely, as it only follows the run kind; the z 20 layer
    // below has to exist, or no new kind would be picked.
    if (!reduced && !GraphicsSwitches::IsOn(3)) AddRockLayer(engine::CCPoint(0.7f, 1.f), 10, 2, kMiddleColor, 1, 37.f, true);
    AddRockLayer(engine::CCPoint(0.6f, 1.f), 20, 3, kNearColor, 2, 17.f, !reduced);

    if (engine::CCSprite* overlay = CreateFrameSprite("overlay_collored.png")) {
        ScreenUtils::NodeSetPosOnScreen(overlay, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                        engine::CCPointZero, true);
        // The extra 20 lets the overlay reach 10 beyond each edge; its z of 30 puts it above the
        // rocks at 20.
        overlay->setScaleX((W + 20.f) / overlay->getContentSize().width);
        overlay->setScaleY((H + 20.f) / overlay->getContentSize().height);
        overlay->setOpacity(160);
        AddSprite(overlay, 30, kBatch);
    }
}

void CaveBackground::AddRockLayer(const engine::CCPoint& ratio, int zOrder, int parallaxZ,
                                  const engine::ccColor3B& color, int column, float stripHeight, bool strip) {
    const RockNumbers& n = kRocks[column];
    auto desc = std::make_unique<CaveDesc>(1.f, ratio, zOrder, parallaxZ, kBatch);
    // Both scale bounds are the same, so rocks, remains and hanging decorations of one layer share
    // one size.
    desc->decorLook = DecorDesc{color, n.scale, n.scale, 0.2f};
    desc->ceilingY = n.ceilingY;
    desc->floorDepth = n.floorDepth;
    desc->strutGap = n.strutGap;
    desc->columnHeight = n.columnHeight;
    if (column == 0) {
        if (GraphicsSwitches::IsOn(2)) {
            desc->ceilingY = 15.f;
            desc->arcGapMax = 50.f;
        }
        // Reaches 2 below the ceiling line, 57 for a ceiling at 55, so no gap shows above the
        // rocks. The callers' 37 and 17 follow the same rule for ceilings at 35 and 15.
        stripHeight = desc->ceilingY + 2.f;
    }
    AddLayer(std::move(desc));
    if (!strip) return;
    if (engine::CCSprite* ceiling = CreateFrameSprite("tile_base.png")) {
        ScreenUtils::NodeSetPosOnScreen(ceiling, ScreenUtils::AlignTop | ScreenUtils::AlignCenterX,
                                        engine::CCPointZero, true);
        ceiling->setScaleX(ScreenUtils::GetScreenSize().width / ceiling->getContentSize().width);
        ceiling->setScaleY(stripHeight / ceiling->getContentSize().height);
        ceiling->setColor(color);
        AddSprite(ceiling, zOrder, kBatch);
    }
}

// Runs inside AddParallaxSprite, before the width is read, so the doubled size counts in both the
// tag and the layer's advance. The top left anchor replaces the base's bottom left one and lets
// the sun hang from its position.
void CaveBackground::OnAdd(engine::CCNode* node, int zOrder) {
    BackgroundLayer::OnAdd(node, zOrder);
    if (zOrder != 1) return;
    node->setScale(2.f);
    node->setAnchorPoint(engine::CCPoint(0.f, 1.f));
}

void CaveBackground::UpdateLayer(ParallaxDesc* base) {
    BackgroundLayer::UpdateLayer(base);
    if (base->zOrder == 1) return;
    auto* desc = static_cast<CaveDesc*>(base);
    const float edge = GetSpawnEdge(desc);
    const float before = desc->nextPieceX;
    if (m_runKind != kRunNone) {
        if (desc->zOrder == 20 && GraphicsSwitches::IsOn(2)) {
            desc->nextPieceX += 500.f;
        } else {
            while (desc->nextPieceX < edge && m_runKind != kRunNone) desc->nextPieceX += AddPiece(desc);
        }
    }
    // The limit is drawn again on each update: a distance under 450 never passes and one over 700
    // always does.
    if (desc->nextPieceX - desc->lastRemainsX > static_cast<float>(Random::Int(450, 700)))
        desc->lastRemainsX = AddGroundRemains(desc);
    if (desc->zOrder != 20) return;
    m_runDistance += desc->nextPieceX - before;
    // Advances of 200 and then 180 make 380, which passes 350 and starts a new kind. A strut run
    // leaves kRunNone behind, which stops the rock layers updated after it until this line picks
    // again.
    if (m_runDistance > 350.f || m_runKind == kRunNone) {
        m_runKind = Random::Int(1, 3) - 1;
        m_runDistance = 0.f;
    }
}

float CaveBackground::AddPiece(CaveDesc* desc) {
    // 11 of the values 0 to 100 pass, about one piece in nine.
    if (Random::Int(0, 101) <= 10) AddHangingDecor(desc);
    switch (m_runKind) {
        case kRunSpaces: return AddSpaceRun(desc);
        case kRunArcs: return AddArcRun(desc);
        case kRunStruts:
            // Cleared before the run is laid, so the loop in UpdateLayer stops after a single
            // strut run.
            m_runKind = kRunNone;
            return AddStrutRun(desc);
        default: return 0.f;
    }
}

// Both parts start at nextPieceX and overlap; the wider one sets the advance, so 140 and 90 give
// 140.
float CaveBackground::AddSpaceRun(CaveDesc* desc) {
    const float a = AddSpace(desc, desc->nextPieceX);
    const float b = Random::Int(0, 101) <= 10 ? AddStrutRun(desc) : 0.f;
    return std::max(a, b);
}

float CaveBackground::AddArcRun(CaveDesc* desc) {
    const int n = Random::Int(1, 6);
    float x = desc->nextPieceX, total = 0.f;
    for (int i = 0; i < n; ++i) {
        float w = AddArc(desc, x);
        // The last arc shares its place with a space and counts for three quarters, so the next
        // run overlaps its end: arcs of 200 and 160 advance by 200 + 120 = 320.
        if (i == n - 1) {
            AddSpace(desc, x);
            w *= 0.75f;
        }
        total += w;
        x += w;
    }
    return total;
}

float CaveBackground::AddStrutRun(CaveDesc* desc) {
    const int n = Random::Int(3, 6);
    float x = desc->nextPieceX, total = 0.f;
    for (int i = 0; i < n; ++i) {
        const float w = AddStrut(desc, x);
        total += w;
        x += w;
    }
    return total;
}

engine::CCSprite* CaveBackground::AddRock(CaveDesc* desc, std::vector<std::string>& bag,
                                          const std::vector<std::string>& names, bool flip,
                                          const engine::CCPoint& anchor, const engine::CCPoint& position) {
    // Refilled first because TakeRandomElement throws on an empty bag. Each name is used up before
    // any comes round again, and a name whose frame is missing is used up too.
    if (bag.empty()) bag = names;
    engine::CCSprite* piece = AddFrameSprite(TakeRandomElement(bag), desc->zOrder, desc->batchZ);
    if (piece == nullptr) return nullptr;
    piece->setColor(desc->decorLook.color);
    piece->setFlipX(flip);
    piece->setAnchorPoint(anchor);
    piece->setScale(desc->decorLook.scaleMin);
    AddParallaxSprite(piece, position, desc);
    return piece;
}

void CaveBackground::AddColumn(CaveDesc* desc, float width, float height, const engine::CCPoint& position) {
    engine::CCSprite* column = AddFrameSprite("tile_base.png", desc->zOrder, desc->batchZ);
    if (column == nullptr) return;
    column->setColor(desc->decorLook.color);
    column->setAnchorPoint(engine::CCPoint(0.f, 0.f));
    column->setScaleX(width / column->getContentSize().width);
    column->setScaleY(height / column->getContentSize().height);
    AddParallaxSprite(column, position, desc);
}

float CaveBackground::AddSpace(CaveDesc* desc, float x) {
    engine::CCSprite* up =
        AddRock(desc, m_spaceUpBag, SpaceUp(), Random::CoinFlip(), engine::CCPoint(0.f, 1.f), engine::CCPoint(x, CeilingLine(desc)));
    const engine::CCPoint lowerAt(x, FloorLine(desc));
    engine::CCSprite* down = AddRock(desc, m_spaceDownBag, SpaceDown(), Random::CoinFlip(), engine::CCPoint(0.f, 0.f), lowerAt);
    const float downWidth = down != nullptr ? down->getContentSize().width : 60.f;
    const float upWidth = up != nullptr ? up->getContentSize().width : 60.f;
    CreateFlare(desc, lowerAt + engine::CCPoint(0.3f * downWidth, 0.f));
    // A pair narrower than its trim would not move the layer on; it still takes a point.
    return std::max(std::min(upWidth, downWidth) - Random::Float(10.f, 50.f), 1.f);
}

// Lays two mirrored halves around a gap of at least 5. The left pieces are anchored by their right
// edge at x and reach back from it, the right ones start at x + c, and a column or a hole fills
// the gap, 1 wider on each side to hide the seams.
float CaveBackground::AddArc(CaveDesc* desc, float x) {
    const float c = std::max(Draw(desc->arcGapMin, desc->arcGapMax), 5.f);
    const float ceiling = CeilingLine(desc), floor = FloorLine(desc);
    AddRock(desc, m_arcUpLeftBag, ArcUp(), true, engine::CCPoint(1.f, 1.f), engine::CCPoint(x, ceiling));
    AddRock(desc, m_arcUpRightBag, ArcUp(), false, engine::CCPoint(0.f, 1.f), engine::CCPoint(x + c, ceiling));
    engine::CCSprite* downLeft =
        AddRock(desc, m_arcDownLeftBag, ArcDown(), true, engine::CCPoint(1.f, 0.f), engine::CCPoint(x, floor));
    engine::CCSprite* downRight =
        AddRock(desc, m_arcDownRightBag, ArcDown(), false, engine::CCPoint(0.f, 0.f), engine::CCPoint(x + c, floor));
    if (c > 50.f && Random::Int(0, 101) <= 30)
        AddHole(desc, x, c);
    else
        AddColumn(desc, c + 2.f, desc->columnHeight * ArtScale(), engine::CCPoint(x - 1.f, floor));
    const float rightWidth = downRight != nullptr ? downRight->getContentSize().width * downRight->getScaleX() : 0.f;
    const float leftWidth = downLeft != nullptr ? downLeft->getContentSize().width * downLeft->getScaleX() : 0.f;
    CreateFlare(desc, engine::CCPoint(x + c, floor) +
                          engine::CCPoint(downRight != nullptr ? downRight->getContentSize().width : 0.f, 0.f));
    const float s = Random::CoinFlip() ? AddSpace(desc, x + c) * 0.75f : 0.f;
    // The ceiling pieces do not count: a gap of 40 with floor pieces 90 and 100 wide advances by
    // 230, plus three quarters of the space if one was added.
    return c + leftWidth + rightWidth + s;
}

// Fills an arc's gap with a picture framed by up to four columns: below, above, left and right.
// For a gap of 100 and a picture 80 by 60 at scale 0.75 the hole is 60 by 45; an offset of 15 then
// leaves a strip of 15 on the left and 25 on the right.
void CaveBackground::AddHole(CaveDesc* desc, float x, float width) {
    const float h = desc->columnHeight * ArtScale();
    const float floor = FloorLine(desc);
    if (m_holesBag.empty()) m_holesBag = Holes();
    engine::CCSprite* hole = AddFrameSprite(TakeRandomElement(m_holesBag), desc->zOrder, desc->batchZ);
    if (hole == nullptr) {
        AddColumn(desc, width + 2.f, h, engine::CCPoint(x - 1.f, floor));
        return;
    }
    const engine::CCSize size = hole->getContentSize();
    const float r = Random::Float(0.5f, 1.f);
    // AddArc calls this for gaps over 50, so this cap leaves at least 20 for the side strips.
    const float room = std::max(width - 20.f, 10.f);
    const float scale = std::min(r * desc->decorLook.scaleMin, size.width > 0.f ? room / size.width : 1.f);
    const float hw = size.width * scale, hh = size.height * scale;
    const float spare = std::max(width - hw, 0.f);
    const float offset = spare > 10.f ? Random::Float(0.f, spare) : 0.f;
    // A hole too tall for the column sits at the lowest lift instead of drawing from a reversed range.
    const float lift = Draw(0.2f, static_cast<float>(static_cast<double>(h) * 0.4 - hh));
    hole->setColor(desc->decorLook.color);
    hole->setFlipX(Random::CoinFlip());
    hole->setAnchorPoint(engine::CCPoint(0.f, 0.f));
    // Slightly larger than the computed hole, so its edges overlap the columns around it.
    hole->setScale(scale + 0.01f);
    AddParallaxSprite(hole, engine::CCPoint(x + offset - 0.5f, floor + lift), desc);
    AddColumn(desc, width + 2.f, lift, engine::CCPoint(x - 1.f, floor));
    AddColumn(desc, width + 2.f, h - lift, engine::CCPoint(x - 1.f, floor + lift + hh));
    if (offset > 0.f) AddColumn(desc, offset + 1.f, hh, engine::CCPoint(x - 0.5f, floor + lift));
    const float right = width - (offset + hw);
    if (right > 0.f) AddColumn(desc, right + 1.f, hh, engine::CCPoint(x + offset + hw - 0.5f, floor + lift));
}

float CaveBackground::AddStrut(CaveDesc* desc, float x) {
    if (m_strutLeftBag.empty()) m_strutLeftBag = Struts();
    if (m_strutRightBag.empty()) m_strutRightBag = Struts();
    const float ceiling = CeilingLine(desc);
    // Does not use AddRock, because the width has to be known before the place: the left strut is
    // anchored by its right edge at x + w1.
    engine::CCSprite* left = CreateFrameSprite(TakeRandomElement(m_strutLeftBag));
    const float w1 = left != nullptr ? left->getContentSize().width : 20.f;
    if (left != nullptr) {
        AddSprite(left, desc->zOrder, desc->batchZ);
        left->setColor(desc->decorLook.color);
        left->setFlipX(true);
        left->setAnchorPoint(engine::CCPoint(1.f, 1.f));
        left->setScale(desc->decorLook.scaleMin);
        AddParallaxSprite(left, engine::CCPoint(x + w1, ceiling), desc);
    }
    engine::CCSprite* right = CreateFrameSprite(TakeRandomElement(m_strutRightBag));
    const float w2 = right != nullptr ? right->getContentSize().width : 20.f;
    if (right != nullptr) {
        AddSprite(right, desc->zOrder, desc->batchZ);
        right->setColor(desc->decorLook.color);
        right->setAnchorPoint(engine::CCPoint(0.f, 1.f));
        right->setScale(desc->decorLook.scaleMin);
        AddParallaxSprite(right, engine::CCPoint(x + w1 + desc->strutGap, ceiling), desc);
    }
    const engine::CCPoint columnAt(x + w1, FloorLine(desc));
    AddColumn(desc, desc->strutGap, desc->columnHeight * ArtScale(), columnAt);
    CreateFlare(desc, columnAt + engine::CCPoint(0.6f * w2, 0.f));
    // Half of both widths counts, so neighbouring struts overlap: widths 40 and 60 with a gap of 9
    // advance by 59.
    return desc->strutGap + (w1 + w2) * 0.5f;
}

// Only the z 20 layer gets lights, more than 150 apart, and about seven tries in ten pass the
// draw. Of the position only x is used; the height comes from the screen.
void CaveBackground::CreateFlare(CaveDesc* desc, const engine::CCPoint& position) {
    if (desc->zOrder != 20) return;
    if (!(Random::Int(0, 101) <= 70 && position.x - m_lastFlareX > 150.f)) return;
    engine::CCSprite* ball = CreateFrameSprite("light_ball.png");
    if (ball == nullptr) return;
    // Started on entering, so the random step acts on a running action. The moves up and down by 2
    // cancel out, so the endless repeat does not drift.
    ball->setOnEnterCallback([](engine::CCNode* node) {
        auto* bob = engine::CCRepeatForever::create(engine::CCSequence::create(
            engine::CCEaseSineInOut::create(engine::CCMoveBy::create(0.5f, engine::CCPoint(0.f, 2.f))),
            engine::CCEaseSineInOut::create(engine::CCMoveBy::create(0.5f, engine::CCPoint(0.f, -2.f))), nullptr));
        node->runAction(bob);
        StartFromRandomPoint(bob);
    });
    if (engine::CCSprite* halo = CreateFrameSprite("light.png")) {
        halo->setAnchorPoint(engine::CCPoint(0.f, 0.f));
        ball->addChild(halo);
        // Holds a plain pointer to this layer, so the halo must not outlive it.
        halo->setOnEnterCallback([this](engine::CCNode* node) {
            engine::CCFadeTo* dim = FadeToRandom(0.05f, 0.2f, 100.f, 200.f);
            engine::CCFadeTo* brighten = FadeToRandom(0.05f, 0.2f, 200.f, 255.f);
            auto* flicker = engine::CCSequence::create(
                engine::CCEaseSineInOut::create(dim), engine::CCEaseSineInOut::create(brighten),
                engine::CCCallFuncN::create([this](engine::CCNode* n) { RestartFlicker(n); }), nullptr);
            node->runAction(flicker);
            StartFromRandomPoint(flicker);
        });
    }
    m_lastFlareX = position.x;
    // Both callbacks are set before this line, since adding the ball to a running layer makes it
    // enter at once.
    AddSprite(ball, desc->zOrder, desc->batchZ);
    ball->setFlipX(Random::CoinFlip());
    const float H = Height();
    const float across = Random::Float(-10.f, 10.f);  // drawn before the height, in this order
    const float height = Random::Float(-40.f, 40.f);
    // On a screen 320 high the ball lands between 170 and 250.
    AddParallaxSprite(ball, engine::CCPoint(position.x + across, H / 2.f + 50.f + height), desc);
}

// Each sequence ends by calling this again, so every flicker gets new random lengths and
// opacities, which a plain repeat would not give.
void CaveBackground::RestartFlicker(engine::CCNode* node) {
    engine::CCFadeTo* dim = FadeToRandom(0.05f, 0.2f, 150.f, 200.f);
    engine::CCFadeTo* brighten = FadeToRandom(0.05f, 0.2f, 200.f, 255.f);
    node->runAction(engine::CCSequence::create(
        dim, brighten,
        engine::CCCallFuncN::create([this](engine::CCNode* n) { RestartFlicker(n); }), nullptr));
}

float CaveBackground::AddGroundRemains(CaveDesc* desc) {
    if (GraphicsSwitches::IsOn(2)) return 50.f;
    if (GraphicsSwitches::IsOn(3) && !(Random::Int(0, 101) > 50)) return 50.f;
    if (m_remainsBag.empty()) m_remainsBag = Remains();
    engine::CCSprite* remains = AddFrameSprite(TakeRandomElement(m_remainsBag), desc->zOrder, desc->batchZ);
    // The looks are drawn before the place, and drawn even without the picture.
    const bool flip = Random::CoinFlip();
    const float scale = Random::Float(desc->decorLook.scaleMin, desc->decorLook.scaleMax);
    const float x = desc->nextPieceX + Random::Float(-100.f, 100.f);
    // Returned even without a picture, so UpdateLayer measures on from here and does not try again
    // on the next update.
    if (remains == nullptr) return x;
    remains->setColor(desc->decorLook.color);
    remains->setFlipX(flip);
    remains->setAnchorPoint(engine::CCPoint(0.f, 0.f));
    remains->setScale(scale);
    AddParallaxSprite(remains, engine::CCPoint(x, FloorLine(desc)), desc);
    return x;
}

// Called before the piece is laid, so nextPieceX is still the start of that piece.
void CaveBackground::AddHangingDecor(CaveDesc* desc) {
    if (GraphicsSwitches::IsOn(2) || GraphicsSwitches::IsOn(3)) return;
    HangRandomDecor(m_decorKinds, desc->decorLook, desc->nextPieceX, desc);
}

}  // namespace game
