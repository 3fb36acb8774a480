// The four zone backgrounds on the generated pack's zone sheets, made through the background
// factory as the levels and the shop preview make them: each fills its layers ahead of a running
// camera, keeps its sprites in its batch nodes and holds a bounded number of them over a long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>

#include "Engine/EngineFixture.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Environments/BackgroundFactory.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/CaveBackground.h"
#include "Game/Environments/CityBackground.h"
#include "Game/Environments/ForestBackground.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

// Sheet names indexed by background kind, so their order has to match the kind numbers of
// BackgroundFactory. They also label the failure traces.
const char* const kSheets[] = {"forest", "city", "cave", "swamp"};

// Runs real zone backgrounds on the resource pack, one at a time. Search paths, graphics switches,
// the texture group and the screen scale are program-wide, so the fixture saves or resets them
// around each test.
class ZoneBackgroundsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetScreenUtils(0.140625f);
        ScreenUtils::ResourceScale = 0.140625f;
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        // The root, the search paths and the switches are read before they are replaced, as
        // TearDown puts these saved values back.
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        m_switches = GraphicsSwitches::Instance();
        GraphicsSwitches::Instance() = {{2, false}, {3, false}};  // what an ordinary device gets
        m_camera = engine::CCNode::create();
        m_camera->retain();
        Random::SeedForTesting(3);
    }
    void TearDown() override {
        // Null when the test has already released its last background; tests that make just one
        // leave the release to this line.
        if (m_background != nullptr) m_background->release();
        m_camera->release();
        ParticleBatchRegistry::Instance().Clear();
        TextureManager::Instance().ReleaseGroup(2);
        GraphicsSwitches::Instance() = m_switches;
        testsupport::UseResourceFiles(m_root, m_paths);
        ScreenUtils::ResourceScale = 1.f;
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    // Builds and fills a background of the given kind. The previous one must be released first,
    // since m_background is simply overwritten. The graphics switches must also be set beforehand,
    // because they decide which layers are made.
    BackgroundLayer* Make(unsigned kind) {
        // Only the sheet of the current kind is kept in group 2, and it is loaded before the
        // background that takes its pictures from it.
        TextureManager::Instance().ReleaseGroup(2);
        TextureManager::Instance().AddToGroup(2, kSheets[kind]);
        m_background = BackgroundFactory::Create(kind);
        EXPECT_NE(m_background, nullptr);
        m_background->retain();
        // Both sources are in place before Init, which already fills the layers up to their spawn
        // edges.
        m_background->SetCameraSource([this] { return m_camera; });
        m_background->SetLoadedWidthSource([] { return 1200.f; });
        m_background->Init();
        return m_background;
    }
    // One frame in the level's order: the parallax node takes the camera's position before update
    // adds and removes pieces, and visit then moves the sprites.
    void Frame(float x) {
        m_camera->setPositionX(x);
        m_background->GetParallaxNode()->setPosition(m_camera->getPosition());
        m_background->update(1.f / 60.f);
        m_background->visit();
    }
    // Children of all batch nodes together, whether or not a layer still lists them, so pieces
    // left behind in a batch show up here.
    size_t Sprites() const {
        size_t count = 0;
        for (const auto& [z, batch] : m_background->GetBatchNodes()) count += batch->getChildrenCount();
        return count;
    }

    engine::CCNode* m_camera = nullptr;
    BackgroundLayer* m_background = nullptr;
    std::map<int, bool> m_switches;
    std::string m_root;
    std::vector<std::string> m_paths;
};

TEST_F(ZoneBackgroundsTest, EveryKindFillsItsLayersAndStaysBoundedOverALongRun) {
    // Kinds run from 0 to 3; any number past them must give null and not some default zone.
    EXPECT_EQ(BackgroundFactory::Create(4), nullptr);
    for (unsigned kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kSheets[kind]);
        Make(kind);
        Frame(0.f);
        ASSERT_FALSE(m_background->GetLayers().empty());
        EXPECT_GT(m_background->GetPlacedCount(), 0u);
        // Highest counts of placed pieces, kept apart for the first 5000 camera points and for the
        // rest of the run. Comparing the two reveals a slow build-up that a single maximum would
        // hide.
        size_t early = 0, late = 0;
        for (float x = 0.f; x < 30000.f; x += 9.f) {
            Frame(x);
            (x < 5000.f ? early : late) = std::max(x < 5000.f ? early : late, m_background->GetPlacedCount());
        }
        for (const auto& desc : m_background->GetLayers()) {
            // nextX is the front of the picture strip, so the check applies only to layers that
            // have strip pictures.
            if (!desc->sprites.empty()) {
                EXPECT_GE(desc->nextX, m_background->GetSpawnEdge(desc.get()));
            }
            // Each layer's pieces move on screen by (1 - ratio) of the camera's travel.
            std::list<engine::CCNode*>& placed = desc->nodes.empty() ? desc->wideNodes : desc->nodes;
            ASSERT_FALSE(placed.empty()) << "layer at z " << desc->zOrder;
            // The most recently placed piece of the layer.
            engine::CCNode* node = placed.back();
            // Where it is drawn: some pieces (the particle systems) sit in batches inside the parallax node.
            const float before = node->convertToWorldSpace(engine::CCPointZero).x;
            const float x = m_camera->getPositionX();
            // Only the node is moved and drawn here; without an update no piece can be added or
            // removed between the two measurements. At ratio 0.5 the piece has to move by -20.
            m_camera->setPositionX(x + 40.f);
            m_background->GetParallaxNode()->setPosition(m_camera->getPosition());
            m_background->visit();
            EXPECT_NEAR(node->convertToWorldSpace(engine::CCPointZero).x - before, -40.f * (1.f - desc->ratio.x), 0.01f)
                << desc->zOrder;
            // The camera goes back, so that each layer is measured from the same position.
            m_camera->setPositionX(x);
            m_background->GetParallaxNode()->setPosition(m_camera->getPosition());
            m_background->visit();
        }
        // What scrolled out went: a long run holds about what the first screens held.
        EXPECT_LE(late, early + early / 2 + 10);
        // The batches may hold somewhat more sprites than there are placed pieces, but the surplus
        // has to stay small after 30000 points.
        EXPECT_LE(Sprites(), late + 40);
        m_background->release();
        // Cleared so that TearDown does not release the same background a second time.
        m_background = nullptr;
    }
}

TEST_F(ZoneBackgroundsTest, TheForestsDetailFollowsTheGraphicsSwitches) {
    struct Case {
        std::map<int, bool> switches;
        bool nearTrunks;
        bool hanging;
    };
    // It is an entry set to false that brings detail in: 2 adds the near trunks, and 3 together
    // with 2 adds the hanging decorations. The last case has an entry for neither and gets
    // neither.
    for (const Case& c : {Case{{{2, false}, {3, false}}, true, true}, Case{{{2, false}}, true, false},
                          Case{{{1, false}}, false, false}}) {
        GraphicsSwitches::Instance() = c.switches;
        auto* forest = static_cast<ForestBackground*>(Make(BackgroundFactory::kForest));
        // Long enough for trunks, decorations and particles to have had their turn before they are
        // checked.
        for (float x = 0.f; x < 3000.f; x += 9.f) Frame(x);
        // The number of layers is the same at every level of detail, so the near layer can be
        // taken by index; the switches change only what it carries.
        ASSERT_EQ(forest->GetLayers().size(), 3u);
        auto* near = static_cast<ForestDesc*>(forest->GetLayers()[2].get());
        // The trunk position stays at 0 when the layer lays no trunks, and decorKinds stays null
        // when it has no decorations.
        EXPECT_EQ(near->nextTrunkX > 0.f, c.nearTrunks);
        EXPECT_EQ(!forest->GetDecorKinds().empty(), c.hanging);
        EXPECT_EQ(near->decorKinds != nullptr, c.hanging);
        // The near layer's picture strip is laid at every level.
        EXPECT_GE(near->nextX, forest->GetSpawnEdge(near));
        const bool particles = GraphicsSwitches::IsOn(1) && c.nearTrunks;
        EXPECT_EQ(forest->GetParticlePool().count("forest_flies.plist") == 1, particles);
        m_background->release();
        m_background = nullptr;
    }
}

}  // namespace

namespace {

std::vector<int> LayerZs(const BackgroundLayer* background) {
    std::vector<int> zs;
    for (const auto& desc : background->GetLayers()) zs.push_back(desc->zOrder);
    return zs;
}

TEST_F(ZoneBackgroundsTest, TheLayersFollowTheGraphicsSwitches) {
    struct Case {
        unsigned kind;
        std::map<int, bool> switches;
        std::vector<int> zs;  // the layers, in update order, by their z
    };
    // An entry of 2 set to true gives the city the same two layers it has without extras, while
    // false adds the one at z 20. Setting 3 to false as well adds z 10, which comes before 20 in
    // update order. The cave has its z 20 layer even with an empty table.
    const std::vector<Case> cases{
        {BackgroundFactory::kCity, {{2, true}}, {1, 2}},
        {BackgroundFactory::kCity, {{2, false}}, {1, 2, 20}},
        {BackgroundFactory::kCity, {{2, false}, {3, false}}, {1, 2, 10, 20}},
        {BackgroundFactory::kCave, {}, {1, 2, 20}},
        {BackgroundFactory::kCave, {{2, false}, {3, false}}, {1, 2, 10, 20}},
        {BackgroundFactory::kSwamp, {}, {4, 5}},
        {BackgroundFactory::kSwamp, {{2, false}}, {4, 5, 9}},
        {BackgroundFactory::kSwamp, {{2, false}, {3, false}}, {4, 5, 7, 9}},
    };
    for (const Case& c : cases) {
        // c is a reference into the vector, so its address gives the case index; iterating by copy
        // would break this.
        SCOPED_TRACE(std::string(kSheets[c.kind]) + " case " + std::to_string(&c - cases.data()));
        GraphicsSwitches::Instance() = c.switches;
        Make(c.kind);
        EXPECT_EQ(LayerZs(m_background), c.zs);
        for (float x = 0.f; x < 4000.f; x += 9.f) Frame(x);
        // Rain over the swamp's near layer only where it exists and switch 1 allows it.
        if (c.kind == BackgroundFactory::kSwamp) {
            const bool rain = m_background->GetParticlePool().count("rain.plist") == 1;
            // None of the swamp cases has an entry for switch 1, so rain depends on the layer at z
            // 9 alone.
            EXPECT_EQ(rain, c.zs.back() == 9);
        }
        m_background->release();
        m_background = nullptr;
    }
}

// The run kind is drawn by the first update and not by Init, so pieces start at 0 and reach the
// spawn edge only once frames have run.
TEST_F(ZoneBackgroundsTest, TheCaveDrawsItsFirstRunKindOnTheNearLayer) {
    auto* cave = static_cast<CaveBackground*>(Make(BackgroundFactory::kCave));
    EXPECT_EQ(cave->GetRunKind(), CaveBackground::kRunNone);  // nothing drawn before the first update
    for (const auto& desc : cave->GetLayers()) {
        // The layer at z 1 is kept out of the cast to CaveDesc, here and in the check below.
        if (desc->zOrder == 1) continue;
        EXPECT_EQ(static_cast<CaveDesc*>(desc.get())->nextPieceX, 0.f) << desc->zOrder;
    }
    Frame(0.f);
    EXPECT_TRUE(cave->GetRunKind() == CaveBackground::kRunSpaces || cave->GetRunKind() == CaveBackground::kRunArcs);
    Frame(9.f);
    for (const auto& desc : cave->GetLayers())
        if (desc->zOrder != 1) {
            EXPECT_GE(static_cast<CaveDesc*>(desc.get())->nextPieceX, cave->GetSpawnEdge(desc.get()));
        }
}

TEST_F(ZoneBackgroundsTest, TheCitysArcadesGiveWayToFountainsAndBack) {
    GraphicsSwitches::Instance() = {{2, false}};
    auto* city = static_cast<CityBackground*>(Make(BackgroundFactory::kCity));
    std::vector<int> variants{city->GetVariant()};
    for (float x = 0.f; x < 20000.f; x += 9.f) {
        Frame(x);
        // Only changes are recorded, so the list shows the sequence of variants and not how long
        // each lasted.
        if (city->GetVariant() != variants.back()) variants.push_back(city->GetVariant());
    }
    EXPECT_GE(variants.size(), 3u);  // 1 -> 2 -> 1 or the other way round, several times
    // The variants are 1 and 2, and 3 - v turns one into the other: after 1 comes 3 - 1 = 2, after
    // 2 comes 1. A third value would fail here.
    for (size_t i = 1; i < variants.size(); ++i) EXPECT_EQ(variants[i], 3 - variants[i - 1]);
}

}  // namespace
