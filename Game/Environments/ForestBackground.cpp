/*
 * Plants three depths of tree trunks ahead of the camera and dresses them at random. Init
 * describes each depth in a ForestDesc, by detail level, and hands the three to the base layer.
 * After that UpdateLayer calls PlantTrunk until a layer's nextTrunkX reaches its spawn edge.
 * PlantTrunk puts everything that belongs to a trunk relative to that x and moves it on only at
 * the end. The layers share the bags of carvings and remains and the list of hanging kinds, while
 * each keeps its own planting position.
 */
#include "Game/Environments/ForestBackground.h"

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// The constant exists for its initialiser, which registers the forest during static
// initialisation, before any code asks for it by name.
const bool s_registered = BackgroundFactory::Register(
    BackgroundFactory::kForest, "forest", []() -> BackgroundLayer* { return ForestBackground::create(); });

constexpr int kBatch = 2;
constexpr int kOverlayBatch = 3;
const engine::ccColor3B kFarColor{153, 81, 23};
const engine::ccColor3B kMiddleColor{75, 37, 18};
const engine::ccColor3B kNearColor{41, 21, 12};

float ScaleX() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

// Frame ranges exclude their upper end: ordinary branches use 1 to 4 and roots 1 to 5. Rare
// branches use 6 to 8 with a rareMax of 9, but only 6 with the near layer's 7.
void SetLook(ForestDesc& d, const engine::ccColor3B& color, float branchMin, float branchMax, int rareMax,
             float rootMin, float rootMax, float rootY) {
    d.branchMin = 1;
    d.branchMax = 5;
    d.branchColor = color;
    d.branchScaleMin = branchMin;
    d.branchScaleMax = branchMax;
    d.rareBranchMin = 6;
    d.rareBranchMax = rareMax;
    d.rootMin = 1;
    d.rootMax = 6;
    d.trunkColor = color;
    d.rootScaleMin = rootMin;
    d.rootScaleMax = rootMax;
    d.rootY = rootY;
}

// A layer grows trunks only if it passes through here, because UpdateLayer takes a minimum width
// of 0 as no trunks.
void SetTrunks(ForestDesc& d, float wMin, float wMax, float gapMin, float gapMax, int z) {
    d.trunkWidthMin = wMin;
    d.trunkWidthMax = wMax;
    d.trunkGapMin = gapMin;
    d.trunkGapMax = gapMax;
    d.trunkZ = z;
}

}  // namespace

void ForestBackground::SetClearColor() { engine::ccglClearColor(188.f / 255.f, 116.f / 255.f, 32.f / 255.f, 1.f); }

void ForestBackground::Init() {
    BackgroundLayer::Init();
    SetClearColor();
    const engine::CCSize screen = ScreenUtils::GetScreenSize();

    if (engine::CCSprite* sun = CreateFrameSprite("sun.png")) {
        ScreenUtils::NodeSetPosOnScreen(sun, ScreenUtils::AlignCenterX | ScreenUtils::AlignTop, engine::CCPointZero, true);
        sun->setScale(2.5f);
        AddSprite(sun, 1, kBatch);
    }

    auto far = std::make_unique<ForestDesc>(1.f, engine::CCPoint(0.9f, 1.f), 3, kBatch, 1);
    auto middle = std::make_unique<ForestDesc>(1.f, engine::CCPoint(0.8f, 1.f), 4, kBatch, 2,
                                               std::vector<std::string>{"paralax_forest_02.png"}, 100.f);
    auto near = std::make_unique<ForestDesc>(1.f, engine::CCPoint(0.7f, 1.f), 6, kBatch, 3,
                                             std::vector<std::string>{"paralax_forest_01.png"}, 85.f);

    // Switch 2 wins when both are on. In the reduced level the near layer keeps its zero trunk
    // width, so it also gets no flies, wind or remains, which all come from PlantTrunk.
    const bool reduced = GraphicsSwitches::IsOn(2);
    const bool medium = !reduced && GraphicsSwitches::IsOn(3);
    if (reduced || medium) {
        SetTrunks(*far, 16.f, 20.f, 80.f, 120.f, 2);
        SetTrunks(*middle, 24.f, 40.f, 190.f, 250.f, 5);
        if (medium) SetTrunks(*near, 45.f, 60.f, 150.f, 250.f, 7);
    } else {
        SetTrunks(*far, 16.f, 20.f, 50.f, 70.f, 2);
        SetTrunks(*middle, 24.f, 40.f, 60.f, 120.f, 5);
        SetTrunks(*near, 45.f, 60.f, 100.f, 250.f, 7);
        // Carvings and hanging decorations are set only at full detail, and the far layer has no
        // carvings.
        middle->trunkDecorMin = near->trunkDecorMin = 1;
        middle->trunkDecorMax = near->trunkDecorMax = 6;

        // Longer ropes than in the cave and the swamp, and flies around every one.
        const std::vector<BackgroundDecor> hanging =
            MakeHangingDecor(CagesAndBodies(40.f), CageTorsos(18.f), "particles/city_flies.plist");
        // The layers point at the member vector, not at the local list, which is gone when this
        // block ends.
        m_decorKinds.insert(m_decorKinds.end(), hanging.begin(), hanging.end());
        far->decorLook = DecorDesc{kFarColor, 0.5f, 0.7f, 0.2f};
        middle->decorLook = DecorDesc{kMiddleColor, 0.7f, 0.9f, 0.2f};
        near->decorLook = DecorDesc{kNearColor, 0.9f, 1.0f, 0.2f};
        far->decorKinds = middle->decorKinds = near->decorKinds = &m_decorKinds;
    }
    SetLook(*far, kFarColor, 0.5f, 0.7f, 9, 0.7f, 0.9f, 130.f);
    SetLook(*middle, kMiddleColor, 0.7f, 0.9f, 9, 0.7f, 0.9f, 130.f);
    SetLook(*near, kNearColor, 0.9f, 1.0f, 7, 0.9f, 1.0f, 110.f);

    if (engine::CCSprite* strip = CreateFrameSprite("tile_base.png")) {
        ScreenUtils::NodeSetPosOnScreen(strip, ScreenUtils::AlignCenterX | ScreenUtils::AlignBottom,
                                        engine::CCPointZero, true);
        const engine::CCSize frame = strip->getContentSize();
        strip->setScaleX(screen.width / frame.width);
        // Reads near->y, so the strip must be built before near is moved into AddLayer. With y 85
        // it stands 87 design points high, 2 above the layer's base.
        strip->setScaleY((near->y + 2.f) * ScaleY() / frame.height);
        strip->setColor(kNearColor);
        AddSprite(strip, 6, kBatch);
    }

    AddLayer(std::move(far));
    AddLayer(std::move(middle));
    AddLayer(std::move(near));

    if (engine::CCSprite* overlay = CreateFrameSprite("overlay_collored.png")) {
        ScreenUtils::NodeSetPosOnScreen(overlay, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                        engine::CCPointZero, true);
        overlay->setScale(12.f);
        AddSprite(overlay, 7, kOverlayBatch);
        // The blend function applies to a whole batch, so the overlay has a batch of its own; in
        // kBatch it would make the trunks and the sun additive too.
        if (engine::CCSpriteBatchNode* batch = GetBatchNode(kOverlayBatch, nullptr))
            batch->setBlendFunc(engine::ccBlendFunc{GL_ONE, GL_ONE});
    }
}

void ForestBackground::UpdateLayer(ParallaxDesc* base) {
    auto* desc = static_cast<ForestDesc*>(base);
    // Besides skipping layers without trunks, this keeps the loop finite: a positive width moves
    // nextTrunkX forward on each pass.
    if (desc->trunkWidthMin > 0.f) {
        const float edge = GetSpawnEdge(desc);
        while (desc->nextTrunkX < edge) PlantTrunk(desc);
    }
    BackgroundLayer::UpdateLayer(desc);
}

// Every helper reads desc->nextTrunkX as the trunk's left edge, so it must not change before the
// last line. The random draws come in a fixed order, and moving a call changes the forest that a
// given random sequence produces.
void ForestBackground::PlantTrunk(ForestDesc* desc) {
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    const float H = screen.height;
    const float W = Random::Float(desc->trunkWidthMin, desc->trunkWidthMax) * ScaleX();
    if (desc->branchMin >= 1) {
        // Side 1 grows to the left from the trunk's left edge and side 0 to the right from its
        // right edge. Both start 2 points inside the trunk so that no gap shows at the join.
        AddBranch(desc, 1, 2.f);
        AddBranch(desc, 0, W - 2.f);
    }
    if (desc->rootMin >= 1) {
        AddRoot(desc, 1, 2.f);
        AddRoot(desc, 0, W - 2.f);
    }

    // Random::Int excludes its upper bound, so 0 to 20 out of 0 to 100 is a chance of 21 in 101.
    // Layers without carvings stop at the first test and use up no draw.
    const bool decorated = desc->trunkDecorMin >= 1 && Random::Int(0, 101) <= 20 && getScale() == 1.f;
    engine::CCSprite* carving = decorated ? nullptr : nullptr;
    float t = 0.f;
    if (decorated) {
        // Keeps the carving's centre in the middle third of the screen; for a height of 300 that
        // is 100 to 200.
        t = Random::Float(H / 3.f, H - H / 3.f);
        carving = AddTrunkDecor(desc, t, W + 1.f);
    }
    auto trunkPart = [&](const engine::CCPoint& anchor, float height, const engine::CCPoint& at) {
        engine::CCSprite* part = AddFrameSprite("tile_base.png", desc->trunkZ, desc->batchZ);
        if (part == nullptr) return;
        const float fw = part->getContentSize().width;
        part->setAnchorPoint(anchor);
        part->setScaleX((W + 1.f) / fw);
        part->setScaleY(height / fw);
        part->setColor(desc->trunkColor);
        AddParallaxSprite(part, at, desc);
    };
    if (carving == nullptr) {
        trunkPart(engine::CCPoint(0.f, 0.f), H + 1.f, engine::CCPoint(desc->nextTrunkX, 5.f));
    } else {
        // The trunk is split around the carving, and each part reaches 1 point into it to hide the
        // seam. With H 320, t 160 and half 20 the carving covers 140 to 180; the lower part is
        // asked to end at 141, and the upper one hangs from 324 with height 145, down to 179.
        const float half = 0.5f * carving->getContentSize().height * carving->getScale();
        trunkPart(engine::CCPoint(0.f, 0.f), t - half + 1.f, engine::CCPoint(desc->nextTrunkX, 0.f));
        trunkPart(engine::CCPoint(0.f, 1.f), H - (t + half) + 1.f + 4.f, engine::CCPoint(desc->nextTrunkX, H + 4.f));
    }

    // The distance needed is drawn anew for each trunk, from 300 to 499, so remains are spaced
    // unevenly.
    if (desc->nextTrunkX - desc->lastRemainsX > static_cast<float>(Random::Int(300, 500)))
        desc->lastRemainsX = AddGroundRemains(desc);

    // Init gives parallaxZ 3 to the near layer alone.
    if (desc->parallaxZ == 3 && GraphicsSwitches::IsOn(1)) {
        // Separate statements fix the order, since C++ does not say which of two constructor
        // arguments is evaluated first.
        const int across = Random::Int(0, 200);  // drawn before the height, in this order
        const float height = Random::Float(50.f, H - 50.f);
        AddParticle(desc, "particles/forest_flies.plist",
                    engine::CCPoint(desc->nextTrunkX + static_cast<float>(across), height));
        AddParticle(desc, "particles/forest_wind.plist",
                    engine::CCPoint(desc->nextTrunkX + static_cast<float>(Random::Int(0, 200)), H + 30.f));
    }

    if (desc->decorKinds != nullptr && !desc->decorKinds->empty() && Random::Int(0, 101) <= 20) AddHangingDecor(desc);

    // The gap counts from this trunk's right edge: at x 1000 with a scaled width of 50 and gap of
    // 120, the next trunk stands at 1170.
    desc->nextTrunkX += W + Random::Float(desc->trunkGapMin, desc->trunkGapMax) * ScaleX();
}

// Reuses a pooled system if there is one and creates it otherwise. A reused system may still hang
// under its previous parent, so it is detached before it is added again.
void ForestBackground::AddParticle(ForestDesc* desc, const char* file, const engine::CCPoint& position) {
    ParticleSystemQuad* system = GetPooledParticle(file);
    if (system == nullptr) {
        system = NewPooledParticle(file, [file] { return ParticleSystemQuad::create(file); });
        if (system == nullptr) return;  // the forest goes on without it
    }
    if (system->getParent() != nullptr) system->removeFromParentAndCleanup(false);
    // Particles already emitted stay where they are when the emitter is moved.
    system->setPositionType(engine::kCCPositionTypeFree);
    AddParallaxSprite(system, position, desc);
    // ParallaxNodeRepresent::Register stores the group as the user object, so this must be read
    // after the system has joined the parallax layer.
    auto* group = static_cast<engine::CCNode*>(system->getUserObject());
    ParticleBatchRegistry::Instance().Add(system, desc->trunkZ, group);
    system->referenceNode = group;
}

void ForestBackground::AddHangingDecor(ForestDesc* desc) {
    const std::vector<BackgroundDecor>& kinds = *desc->decorKinds;
    const BackgroundDecor& kind = kinds[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(kinds.size())))];
    engine::CCPoint p(desc->nextTrunkX, 0.f);
    engine::CCSprite* node = kind.CreateSprite(desc->decorLook, p);
    if (node == nullptr) return;
    AddSprite(node, desc->trunkZ, desc->batchZ);
    AddParallaxSprite(node, p, desc);
    // The sprite is already placed here, so other layers, or switch 1 being off, just leave it
    // without flies.
    if (desc->parallaxZ != 3 || !GraphicsSwitches::IsOn(1)) return;
    ParticleSystemQuad* system = GetPooledParticle(kind.particle);
    if (system == nullptr) {
        system = NewPooledParticle(kind.particle, [&] { return kind.CreateParticle(desc->decorLook); });
        if (system == nullptr) return;
    }
    const engine::CCSize size = node->getContentSize();
    // Moves the point from the sprite's anchor to the middle of its unscaled frame: anchor y 1,
    // height 60 and p.y 300 give 270.
    p.y = p.y - node->getAnchorPoint().y * size.height + 0.5f * size.height;
    AddParallaxSprite(system, p, desc);
    if (system->getParent() != nullptr) system->removeFromParentAndCleanup(false);
    auto* group = static_cast<engine::CCNode*>(system->getUserObject());
    ParticleBatchRegistry::Instance().Add(system, desc->zOrder, group);
    system->referenceNode = group;
}

void ForestBackground::AddBranch(ForestDesc* desc, int side, float offset) {
    int n = Random::Int(desc->branchMin, desc->branchMax);
    // A chance of 26 in 101 swaps the ordinary frame for a rare one. The ordinary number is drawn
    // either way.
    if (Random::Int(0, 101) <= 25) n = Random::Int(desc->rareBranchMin, desc->rareBranchMax);
    engine::CCSprite* branch = AddFrameSprite(StringUtils::NumberedFrame("branch_", n), desc->trunkZ, desc->batchZ);
    if (branch == nullptr) return;
    branch->setColor(desc->branchColor);
    branch->setFlipX(side == 1);
    branch->setScale(Random::Float(desc->branchScaleMin, desc->branchScaleMax));
    branch->setAnchorPoint(side == 1 ? engine::CCPoint(1.f, 0.5f) : engine::CCPoint(0.f, 0.5f));
    const float H = ScreenUtils::GetScreenSize().height;
    float y = Random::Float(0.5f * H, H);
    // Rare branches stay in the top fifth of the screen, ordinary ones in the top half: for H 320,
    // from 256 instead of 160.
    if (n >= desc->rareBranchMin) y = Random::Float(0.8f * H, H);
    AddParallaxSprite(branch, engine::CCPoint(desc->nextTrunkX + offset, y), desc);
}

void ForestBackground::AddRoot(ForestDesc* desc, int side, float offset) {
    const int n = Random::Int(desc->rootMin, desc->rootMax);
    engine::CCSprite* root = AddFrameSprite(StringUtils::NumberedFrame("root_", n), desc->trunkZ, desc->batchZ);
    if (root == nullptr) return;
    root->setColor(desc->trunkColor);
    root->setFlipX(side == 1);
    root->setScale(Random::Float(desc->rootScaleMin, desc->rootScaleMax));
    root->setAnchorPoint(side == 1 ? engine::CCPoint(1.f, 0.5f) : engine::CCPoint(0.f, 0.5f));
    // The spread of 5 is in design points and is scaled along with rootY, so 130 gives 125 to 135
    // before scaling.
    AddParallaxSprite(root,
                      engine::CCPoint(desc->nextTrunkX + offset, Random::Float(desc->rootY - 5.f, desc->rootY + 5.f) * ScaleY()),
                      desc);
}

engine::CCSprite* ForestBackground::AddTrunkDecor(ForestDesc* desc, float y, float width) {
    // The bag is refilled only once it is empty, so carvings do not repeat until all have been
    // used. The layers can share it because Init gives them the same range.
    if (m_trunkDecorBag.empty())
        for (int n = desc->trunkDecorMin; n < desc->trunkDecorMax; ++n) m_trunkDecorBag.push_back(n);
    const int n = TakeRandomElement(m_trunkDecorBag);
    engine::CCSprite* carving = AddFrameSprite(StringUtils::NumberedFrame("trunk_decor_", n), desc->trunkZ, desc->batchZ);
    if (carving == nullptr) return nullptr;
    carving->setColor(desc->trunkColor);
    carving->setFlipX(Random::CoinFlip());
    const float cw = carving->getContentSize().width;
    // Stretches the carving to the trunk's width: a 50-point frame for width 61 gets scale 1.22. A
    // frame of zero width keeps scale 1 instead of dividing by zero.
    carving->setScale(cw > 0.f ? width / cw : 1.f);
    AddParallaxSprite(carving, engine::CCPoint(desc->nextTrunkX + 0.5f * cw * carving->getScale(), y), desc);
    return carving;
}

// The result becomes the layer's lastRemainsX, from which PlantTrunk measures the distance to the
// next remains.
float ForestBackground::AddGroundRemains(ForestDesc* desc) {
    if (GraphicsSwitches::IsOn(2)) return 50.f;
    if (GraphicsSwitches::IsOn(3) && Random::Int(0, 101) < 51) return 50.f;
    if (m_remainsBag.empty())
        m_remainsBag = {"decor_death_ogre.png",     "decor_dragon_head_01.png", "decor_dragon_head_02.png",
                        "decor_dragon_head_03.png", "decor_dragon_head_04.png", "decor_mess_01.png",
                        "decor_mess_02.png",        "decor_mess_03.png",        "decor_ribs.png"};
    const std::string name = TakeRandomElement(m_remainsBag);
    engine::CCSprite* remains = AddFrameSprite(name, desc->trunkZ, desc->batchZ);
    // The looks are drawn before the place, and drawn even without the picture, so a missing
    // frame leaves the rest of the layer's random sequence as it was.
    const bool flip = Random::CoinFlip();
    const float scale = Random::Float(desc->branchScaleMin, desc->branchScaleMax);
    const float y0 = Random::Float(desc->rootY - 5.f, desc->rootY + 5.f);
    const float x = desc->nextTrunkX + Random::Float(-100.f, 100.f);
    // Returning x even without a picture keeps the spacing as if the remains had been placed.
    if (remains == nullptr) return x;
    remains->setColor(desc->trunkColor);
    remains->setFlipX(flip);
    remains->setScale(scale);
    AddParallaxSprite(remains, engine::CCPoint(x, (y0 - 10.f) * ScaleY()), desc);
    return x;
}

}  // namespace game
