/*
 * Builds the swamp in two stages. Init places the fixed pictures and hands the layers over as
 * SwampDesc records; UpdateLayer then fills each tree layer up to its spawn edge, moving the next
 * positions kept in its record. The picture bags are members, so the tree layers draw from the
 * same ones. A layer's zOrder also selects its behaviour: 4 is the strip of swamp pictures, which
 * grows no trees, and 9 is the near layer, the one that gets rain and fog.
 */
#include "Game/Environments/SwampBackground.h"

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

// Runs during static initialisation, so the factory can make this background without other code
// naming the class; the variable is there to make the call happen.
const bool s_registered = BackgroundFactory::Register(
    BackgroundFactory::kSwamp, "swamp", []() -> BackgroundLayer* { return SwampBackground::create(); });

constexpr int kBatch = 2;
const engine::ccColor3B kBackdropColor{165, 206, 155};
const engine::ccColor3B kDecorColor{141, 185, 122};
// The tree colours darken from far to near, and the strip along the bottom is darker still.
const engine::ccColor3B kFarColor{86, 134, 91};
const engine::ccColor3B kMiddleColor{48, 99, 69};
const engine::ccColor3B kNearColor{18, 63, 53};
const engine::ccColor3B kBottomColor{5, 35, 31};

// Turns art pixels into screen points: 1709 art pixels at a scale of 0.125 are about 213.6 points.
float ArtScale() { return ScreenUtils::ResourceScale; }
float Height() { return ScreenUtils::GetScreenSize().height; }


// The name lists are built on the first call and kept; bags are refilled with copies, so taking
// names out of a bag leaves these lists whole.
const std::vector<std::string>& Leaves() {
    static const std::vector<std::string> names = StringUtils::NumberedFrames("leaves_", 1, 8);
    return names;
}
const std::vector<std::string>& Roots() {
    static const std::vector<std::string> names = StringUtils::NumberedFrames("root_", 1, 8);
    return names;
}
const std::vector<std::string>& Branches() {
    // The nest goes in with the branches, so it is placed, mirrored and scaled at a trunk's edge
    // just as they are.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = StringUtils::NumberedFrames("branch_", 1, 8);
        n.push_back("nest_03.png");
        return n;
    }();
    return names;
}
const std::vector<std::string>& MiddleRoots() {
    static const std::vector<std::string> names = StringUtils::NumberedFrames("root_midle_", 1, 6);
    return names;
}
const std::vector<std::string>& GroundDecor() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"broken_boat_01.png", "house_01.png",   "house_02.png",   "house_03.png",
                                   "nest_01.png",        "skeleton_swamp.png", "strain_01.png", "strain_02.png",
                                   "totem_01.png"};
        for (const std::string& grass : StringUtils::NumberedFrames("grass_", 1, 6)) n.push_back(grass);
        return n;
    }();
    return names;
}

// Per tree layer: far, middle, near.
struct TreeNumbers {
    float widthMin, widthMax, gapMin, gapMax;
    float branchMin, branchMax, trunkMin, trunkMax, decorMin, decorMax;
    float leafY, trunkHeight;
};
// The values stand in the order of the TreeNumbers fields. Larger trunk heights put nearer ground
// lines lower on the screen: with a height of 320 and an art scale of 0.125, they lie at about
// 106.4, 90.6 and 71.8.
constexpr TreeNumbers kTrees[3] = {
    {25.f, 30.f, 100.f, 270.f, 0.5f, 0.7f, 0.7f, 0.9f, 0.7f, 0.8f, 25.f, 1709.f},
    {30.f, 45.f, 120.f, 320.f, 0.7f, 0.9f, 0.7f, 0.9f, 0.8f, 0.9f, 15.f, 1835.f},
    {50.f, 60.f, 200.f, 450.f, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f, 5.f, 1986.f},
};

}  // namespace

// No name comes back until the bag has been used up, which spreads the pictures evenly. The result
// can be null when the picture is missing, so callers check it.
engine::CCSprite* SwampBackground::FromBag(std::vector<std::string>& bag, const std::vector<std::string>& names, int z,
                                           int batchZ) {
    if (bag.empty()) bag = names;
    return AddFrameSprite(TakeRandomElement(bag), z, batchZ);
}

void SwampBackground::SetClearColor() { engine::ccglClearColor(0.f, 0.f, 0.f, 1.f); }

void SwampBackground::Init() {
    BackgroundLayer::Init();
    SetClearColor();
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    const float W = screen.width, H = screen.height;

    // The kinds must be ready before a tree layer is updated, because AddTree picks its hanging
    // decoration from them.
    std::vector<HangingDecorRow> hanging = CagesAndBodies();
    hanging.push_back({"nest_02.png", 104.f, 180.f, -2.f, false});
    m_decorKinds = MakeHangingDecor(hanging, CageTorsos(10.f));

    if (engine::CCSprite* sun = CreateFrameSprite("sun_swamp.png")) {
        ScreenUtils::NodeSetPosOnScreen(sun, ScreenUtils::AlignTop | ScreenUtils::AlignCenterX, engine::CCPointZero, true);
        const engine::CCSize s = sun->getContentSize();
        // The smaller ratio keeps the whole sun on the screen in proportion: a 400 x 400 picture
        // on 480 x 320 gives min(1.2, 0.8) = 0.8.
        sun->setScale(std::min(W / s.width, H / s.height));
        AddSprite(sun, 3, kBatch);
    }
    // Measured down from the top of the screen: with H = 320 and an art scale of 0.125 it is 320 -
    // 193.75 = 126.25.
    const float groundTop = H - 1550.f * ArtScale();
    if (engine::CCSprite* ground = CreateFrameSprite("ground.png")) {
        // Centred on the screen, the extra 20 points reach 10 past each side.
        ground->setScaleX((W + 20.f) / ground->getContentSize().width);
        ground->setAnchorPoint(engine::CCPoint(0.5f, 1.f));
        ground->setPosition(engine::CCPoint(W / 2.f, groundTop));
        AddSprite(ground, 2, kBatch);
    }
    if (engine::CCSprite* strip = CreateFrameSprite("tile_base.png")) {
        strip->setScaleX(W / strip->getContentSize().width);
        // The strip fills y from 0 to 65 and the backdrop below fills 65 to H, so the two meet
        // without a gap; changing one 65 means changing the other.
        strip->setScaleY(65.f / strip->getContentSize().height);
        strip->setColor(kBottomColor);
        strip->setPosition(engine::CCPoint(W / 2.f, 0.f));
        strip->setAnchorPoint(engine::CCPoint(0.5f, 0.f));
        AddSprite(strip, 1, kBatch);
    }
    if (engine::CCSprite* backdrop = CreateFrameSprite("tile_base.png")) {
        backdrop->setScaleX(W / backdrop->getContentSize().width);
        backdrop->setScaleY((H - 65.f) / backdrop->getContentSize().height);
        backdrop->setColor(kBackdropColor);
        backdrop->setPosition(engine::CCPoint(W / 2.f, H));
        backdrop->setAnchorPoint(engine::CCPoint(0.5f, 1.f));
        AddSprite(backdrop, 0, kBatch);
    }

    std::vector<std::string> decorNames = StringUtils::NumberedFrames("swamp_decor_", 1, 20);
    // Starting 1 point under the ground's top edge lets the pictures overlap the ground instead of
    // leaving a seam.
    auto decorLayer = std::make_unique<SwampDesc>(1.f, engine::CCPoint(0.9f, 1.f), 4, kBatch, 0, decorNames, groundTop - 1.f);
    // Has to be set before the move, which leaves decorLayer empty.
    decorLayer->maxGap = 30.f;
    AddLayer(std::move(decorLayer));
    // Each tree layer takes two z values, one for leaves, top strip and ground decorations and the
    // next for trunks, roots and branches: 5 and 6, 7 and 8, 9 and 10. That leaves 11 for the
    // overlay in front.
    AddTreeLayer(engine::CCPoint(0.8f, 1.f), 5, 1, 6, kFarColor, 27.f, 0);
    // An unset switch counts as on, so with nothing set only the far layer is made. Switch 2 off
    // and 3 on adds the near layer; both off adds the middle one too.
    if (!GraphicsSwitches::IsOn(2)) {
        if (!GraphicsSwitches::IsOn(3)) AddTreeLayer(engine::CCPoint(0.7f, 1.f), 7, 2, 8, kMiddleColor, 17.f, 1);
        AddTreeLayer(engine::CCPoint(0.6f, 1.f), 9, 3, 10, kNearColor, 7.f, 2);
    }

    if (engine::CCSprite* overlay = CreateFrameSprite("overlay_collored.png")) {
        ScreenUtils::NodeSetPosOnScreen(overlay, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                        engine::CCPointZero, true);
        overlay->setScaleX((W + 20.f) / overlay->getContentSize().width);
        overlay->setScaleY((H + 20.f) / overlay->getContentSize().height);
        AddSprite(overlay, 11, kBatch);
    }
}

// The column indexes kTrees and must be 0, 1 or 2. Each stripHeight passed by Init is the column's
// leafY plus 2 (27 for 25, 17 for 15, 7 for 5); keep them in step, so that the leaves' top edges
// stay within the strip.
void SwampBackground::AddTreeLayer(const engine::CCPoint& ratio, int zOrder, int parallaxZ, int trunkZ,
                                   const engine::ccColor3B& color, float stripHeight, int column) {
    const TreeNumbers& t = kTrees[column];
    auto desc = std::make_unique<SwampDesc>(1.f, ratio, zOrder, kBatch, parallaxZ);
    desc->trunkWidthMin = t.widthMin;
    desc->trunkWidthMax = t.widthMax;
    desc->trunkGapMin = t.gapMin;
    desc->trunkGapMax = t.gapMax;
    desc->trunkZ = trunkZ;
    desc->branchLook = DecorDesc{color, t.branchMin, t.branchMax, 0.f};
    desc->trunkLook = DecorDesc{color, t.trunkMin, t.trunkMax, 0.f};
    desc->decorLook = DecorDesc{color, t.decorMin, t.decorMax, 0.2f};
    desc->leafY = t.leafY;
    desc->trunkHeight = t.trunkHeight;
    AddLayer(std::move(desc));
    if (engine::CCSprite* strip = CreateFrameSprite("tile_base.png")) {
        ScreenUtils::NodeSetPosOnScreen(strip, ScreenUtils::AlignTop | ScreenUtils::AlignCenterX, engine::CCPointZero,
                                        true);
        strip->setScaleX(ScreenUtils::GetScreenSize().width / strip->getContentSize().width);
        strip->setScaleY(stripHeight / strip->getContentSize().height);
        strip->setColor(color);
        AddSprite(strip, zOrder, kBatch);
    }
}

// The base runs first, so the doubled size and the bottom anchor set here for the strip of swamp
// pictures are the last word. The cast skips the flip and the colour for a node that is not a
// sprite.
void SwampBackground::OnAdd(engine::CCNode* node, int zOrder) {
    BackgroundLayer::OnAdd(node, zOrder);
    if (zOrder != 4) return;
    node->setScale(2.f);
    node->setAnchorPoint(engine::CCPoint(0.5f, 0.f));
    if (auto* sprite = dynamic_cast<engine::CCSprite*>(node)) {
        sprite->setFlipX(Random::CoinFlip());
        sprite->setColor(kDecorColor);
    }
}

void SwampBackground::UpdateLayer(ParallaxDesc* base) {
    BackgroundLayer::UpdateLayer(base);
    // This layer's trunk widths and gaps are all zero, so the tree loop below would never move
    // forward and never end.
    if (base->zOrder == 4) return;
    // Valid because Init passes nothing but SwampDesc records to AddLayer.
    auto* desc = static_cast<SwampDesc*>(base);
    const float edge = GetSpawnEdge(desc);
    while (desc->nextLeafX < edge) AddLeaf(desc);
    while (desc->nextTrunkX < edge) AddTree(desc);
    // The distance wanted is drawn anew at each update, which makes the spacing irregular.
    if (desc->nextTrunkX - desc->lastGroundDecorX > static_cast<float>(Random::Int(200, 400)))
        desc->lastGroundDecorX = AddGroundDecor(desc);
    // At most one rain and fog pair is placed per update, and it trails the trees: with nextTrunkX
    // at 450 and nextRainX at 200 the difference is 250, so a pair goes to 200 and nextRainX
    // becomes 400.
    if (desc->zOrder != 9 || !GraphicsSwitches::IsOn(1) || !(desc->nextTrunkX - desc->nextRainX > 200.f)) return;
    AddRainAndFog(desc);
    desc->nextRainX += 200.f;
}

// Hangs one leaf by its top left corner and moves nextLeafX past it, less the overlap: a 120 point
// picture at scale 0.75 covers 90, and an overlap of 30 moves the position by 60.
void SwampBackground::AddLeaf(SwampDesc* desc) {
    engine::CCSprite* leaf = FromBag(m_leavesBag, Leaves(), desc->zOrder, desc->batchZ);
    if (leaf == nullptr) {
        desc->nextLeafX += 50.f;  // the missing picture's place, so the layer goes on
        return;
    }
    leaf->setColor(desc->decorLook.color);
    leaf->setFlipX(Random::CoinFlip());
    leaf->setAnchorPoint(engine::CCPoint(0.f, 1.f));
    leaf->setScale(Random::Float(desc->decorLook.scaleMin, desc->decorLook.scaleMax));
    AddParallaxSprite(leaf, engine::CCPoint(desc->nextLeafX, Height() - desc->leafY), desc);
    // Each leaf overlaps the one before it by 10 to 50 points; a narrow picture still moves on.
    desc->nextLeafX += std::max(leaf->getContentSize().width * leaf->getScaleX() - Random::Float(10.f, 50.f), 1.f);
}

// Builds one tree from its left edge x: trunk, a root and a branch on each side, then the optional
// detail. The single rootScale is shared by trunk, roots and middle roots, because the trunk's
// lower end depends on the height of the scaled roots.
void SwampBackground::AddTree(SwampDesc* desc) {
    const float H = Height();
    const float x = desc->nextTrunkX;
    const float width = Random::Float(desc->trunkWidthMin, desc->trunkWidthMax);
    const float height = desc->trunkHeight * ArtScale();
    const float rootScale = Random::Float(desc->trunkLook.scaleMin, desc->trunkLook.scaleMax);
    if (engine::CCSprite* trunk = AddFrameSprite("tile_base.png", desc->trunkZ, desc->batchZ)) {
        trunk->setAnchorPoint(engine::CCPoint(0.f, 0.f));
        // The trunk is 1 point wider than the tree and starts half a point to the left, so roots
        // and branches placed exactly at x and x + width overlap it slightly.
        trunk->setScaleX((width + 1.f) / trunk->getContentSize().width);
        trunk->setScaleY(height / trunk->getContentSize().height);
        trunk->setColor(desc->trunkLook.color);
        // The trunk starts above the ground line, leaving room for the roots: at root scale 0.8
        // and art scale 0.125 that is 11.2 points.
        AddParallaxSprite(trunk, engine::CCPoint(x - 0.5f, H - height + rootScale * ArtScale() * 112.f), desc);
    }
    AddRoot(desc, 0, x + width, height, rootScale);
    AddRoot(desc, 1, x, height, rootScale);
    AddBranch(desc, 0, x + width, height);
    AddBranch(desc, 1, x, height);
    // With switch 2 on a tree keeps two branches and gets no middle roots; with only 3 on it gains
    // the middle roots; with both off it also has four branches.
    if (!GraphicsSwitches::IsOn(2)) {
        if (!GraphicsSwitches::IsOn(3)) {
            AddBranch(desc, 0, x + width, height);
            AddBranch(desc, 1, x, height);
        }
        AddMiddleRoots(desc, x, width, height, rootScale);
    }
    // About one tree in four gets something hanging. nextTrunkX is still this tree's left edge
    // here, as it moves on only in the next step.
    if (Random::Int(0, 101) <= 25) HangRandomDecor(m_decorKinds, desc->decorLook, desc->nextTrunkX, desc);
    desc->nextTrunkX = x + width + Random::Float(desc->trunkGapMin, desc->trunkGapMax);
}

// Side 0 is held by its left edge and grows right; side 1 is mirrored, held by its right edge and
// grows left. Either way the root's foot stands on the ground line.
void SwampBackground::AddRoot(SwampDesc* desc, int side, float x, float height, float scale) {
    engine::CCSprite* root = FromBag(m_rootsBag, Roots(), desc->trunkZ, desc->batchZ);
    if (root == nullptr) return;
    root->setColor(desc->decorLook.color);
    root->setFlipX(side == 1);
    root->setScale(scale);
    root->setAnchorPoint(side == 1 ? engine::CCPoint(1.f, 0.f) : engine::CCPoint(0.f, 0.f));
    AddParallaxSprite(root, engine::CCPoint(x, Height() - height), desc);
}

void SwampBackground::AddBranch(SwampDesc* desc, int side, float x, float height) {
    engine::CCSprite* branch = FromBag(m_branchesBag, Branches(), desc->trunkZ, desc->batchZ);
    if (branch == nullptr) return;
    branch->setColor(desc->decorLook.color);
    branch->setFlipX(side == 1);
    branch->setScale(Random::Float(desc->branchLook.scaleMin, desc->branchLook.scaleMax));
    branch->setAnchorPoint(side == 1 ? engine::CCPoint(1.f, 0.5f) : engine::CCPoint(0.f, 0.5f));
    const float H = Height();
    // Branches keep at least 70 points above the ground line: for a near tree with H = 320 and an
    // art scale of 0.125, y falls between 141.75 and 320.
    AddParallaxSprite(branch, engine::CCPoint(x, Random::Float(H - height + 70.f, H)), desc);
}

void SwampBackground::AddMiddleRoots(SwampDesc* desc, float x, float width, float height, float scale) {
    // The loop places a piece before it tests the width, so a trunk of no width has to be turned
    // away here.
    if (!(width > 0.f)) return;
    // This is the trunk's lower end plus 1 point; the pieces hang from it by their top edge and so
    // overlap the trunk.
    const float y = Height() - height + ArtScale() * 112.f * scale + 1.f;
    float m = x;
    do {
        engine::CCSprite* piece = FromBag(m_middleRootsBag, MiddleRoots(), desc->trunkZ, desc->batchZ);
        // Stops the row, since m moves on only after a piece has been placed.
        if (piece == nullptr) return;
        piece->setColor(desc->decorLook.color);
        piece->setFlipX(Random::CoinFlip());
        piece->setScale(scale);
        piece->setAnchorPoint(engine::CCPoint(0.f, 1.f));
        AddParallaxSprite(piece, engine::CCPoint(m, y), desc);
        // A picture of no width would never reach the trunk's far edge.
        m += std::max(piece->getContentSize().width * scale + Random::Float(0.f, 1.f), 1.f);
    } while (m - x < width);
}

// The caller stores the result in lastGroundDecorX and measures the distance to the next
// decoration from it.
float SwampBackground::AddGroundDecor(SwampDesc* desc) {
    if (GraphicsSwitches::IsOn(2)) return 50.f;
    if (GraphicsSwitches::IsOn(3) && Random::Int(0, 101) < 51) return 50.f;
    engine::CCSprite* decor = FromBag(m_groundDecorBag, GroundDecor(), desc->zOrder, desc->batchZ);
    // The looks are drawn before the place, and drawn even without the picture.
    const bool flip = Random::CoinFlip();
    const float scale = Random::Float(desc->decorLook.scaleMin, desc->decorLook.scaleMax);
    const float x = desc->nextTrunkX + Random::Float(-100.f, 100.f);
    if (decor == nullptr) return x;
    decor->setColor(desc->decorLook.color);
    decor->setFlipX(flip);
    decor->setAnchorPoint(engine::CCPoint(0.f, 0.f));
    decor->setScale(scale);
    // Uses the same ground line as this layer's roots, so decorations and trees stand level.
    AddParallaxSprite(decor, engine::CCPoint(x, Height() - desc->trunkHeight * ArtScale()), desc);
    return x;
}

void SwampBackground::AddRainAndFog(SwampDesc* desc) {
    const float H = Height();
    ParticleSystemQuad* rain = GetPooledParticle("particles/rain.plist");
    if (rain == nullptr) {
        rain = NewPooledParticle("particles/rain.plist", [] { return ParticleSystemQuad::create("particles/rain.plist"); });
    }
    if (rain != nullptr) {
        // A pooled system may still hang under the parent of its last use. It is detached without
        // cleanup because it is about to be used again.
        if (rain->getParent() != nullptr) rain->removeFromParentAndCleanup(false);
        rain->setPositionType(engine::kCCPositionTypeFree);
        AddParallaxSprite(rain, engine::CCPoint(desc->nextRainX, H + 60.f), desc);
        // Read only after AddParallaxSprite, which registers the rain with its parallax group and
        // leaves that group as the user object.
        auto* group = static_cast<engine::CCNode*>(rain->getUserObject());
        ParticleBatchRegistry::Instance().Add(rain, desc->zOrder, group);
        rain->referenceNode = group;
    }

    ParticleSystemQuad* fog = GetPooledParticle("particles/swamp01.plist");
    if (fog == nullptr) {
        // The fog is made as a sprite system on the layer's own batch node, unlike the rain, which
        // goes through the particle batch registry.
        fog = NewPooledParticle("particles/swamp01.plist", [&]() -> ParticleSystemQuad* {
            return ParticleSystemSprite::create("particles/swamp01.plist", "fog.png", GetBatchNode(desc->batchZ, nullptr),
                                                100);
        });
        if (fog == nullptr) return;
    }
    fog->setPositionType(engine::kCCPositionTypeFree);
    // Start and end share the middle trees' colour, scaled from 0-255 to 0-1 (48 becomes about
    // 0.19), so that only the opacity changes as a particle fades from 0.9 to 0.
    fog->setStartColor(engine::ccColor4F{kMiddleColor.r / 255.f, kMiddleColor.g / 255.f, kMiddleColor.b / 255.f, 0.9f});
    fog->setEndColor(engine::ccColor4F{kMiddleColor.r / 255.f, kMiddleColor.g / 255.f, kMiddleColor.b / 255.f, 0.f});
    AddParallaxSprite(fog, engine::CCPoint(desc->nextRainX, -20.f), desc);
    fog->referenceNode = static_cast<engine::CCNode*>(fog->getUserObject());
    // Fog from the pool may still have its parent, and a node can have only one, so it is added
    // just when it has none.
    if (fog->getParent() == nullptr) addChild(fog, 0);
}

}  // namespace game
