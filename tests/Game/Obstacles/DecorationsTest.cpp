// The level's "decor" objects become goblin workers through the decoration spawner: the kind the
// names give, on the level's object layer under the object's segment, hammering or levering from a
// random frame, mirrored about half the time; none while the level decorations are switched off;
// a name no kind has is reported and placed nowhere; the menu's preload leaves only the cached figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Obstacles/DecorationSpawner.h"
#include "Game/Obstacles/HungWorker.h"
#include "Game/Obstacles/Worker.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Support/SurvivalLevelFixture.h"

using namespace game;

namespace {

// Runs decor objects through a live level's decoration spawner and checks the workers that come
// out. SetUp starts a level with the goblin art at hand and takes its current segment; Spawn hands
// the spawner one object on that segment, and Held reads back from the level's registry what was
// placed there. The tests share the texture group, the figure cache and the switches with the rest
// of the process, so what they fill or change is put back afterwards.
constexpr const char* kWorkerKey = "goblin_worker";
constexpr const char* kWorkerFile = "goblin";

class DecorationsTest : public leveltest::SurvivalLevelTest {
protected:
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path pack = fs::path(QUILL_RESOURCES_DIR) / "ipad";
        // The throwing form of create_symlink is used, so a file already in the bundle under one
        // of these names ends the set-up with an exception.
        for (const char* name : {"characters.plist", "characters.png", "goblin_sheets.bin", "goblin_animations.bin"})
            fs::create_symlink(pack / name, m_bundle.path() / name);
        TextureManager::Instance().AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        m_level = StartLevel();
        ASSERT_NE(m_level, nullptr);
        m_segment = LevelSegmentStreamer::Instance().GetCurrentSegment();
        ASSERT_NE(m_segment, nullptr);
        // Reports made while the level started are dropped, since the tests count from zero.
        m_platform->reports.clear();
    }
    void TearDown() override {
        // The base ends first; the process-wide state goes after it, so that the next test doesn't
        // start with this one's textures or figures.
        SurvivalLevelTest::TearDown();
        TextureManager::Instance().ReleaseGroup(0);
        FTCPrototypeCache::Clear();
        ParticleBatchRegistry::Instance().Clear();
    }
    // Gives the new decoration, or null unless the segment's count grew by exactly one. The x is
    // local to the segment: with the segment at 500, x 400 makes a level position of 900, and the
    // object carries both points.
    Decoration* Spawn(const std::string& names, float x = 400) {
        const size_t before = Held().size();
        const engine::CCPoint at(x, 108);
        m_level->GetDecorationSpawner().Spawn(std::make_shared<GroundObject>(
            GroundObject::Decor, engine::CCPoint(m_segment->getPositionX() + at.x, at.y), at, m_segment,
            GroundObject::Properties{{GroundObject::kValue, names}}));
        return Held().size() == before + 1 ? Held().back() : nullptr;
    }
    // Looks the segment up with find, so one without an entry gives an empty list and isn't added
    // by the asking. Objects of other types are skipped, and the pointers are borrowed.
    std::vector<Decoration*> Held() const {
        std::vector<Decoration*> found;
        auto it = m_level->GetObjectRegistry().GetObjectsBySegment().find(m_segment);
        if (it == m_level->GetObjectRegistry().GetObjectsBySegment().end()) return found;
        for (GameObject* object : it->second)
            if (auto* decoration = dynamic_cast<Decoration*>(object)) found.push_back(decoration);
        return found;
    }

    LevelBase* m_level = nullptr;
    TileMap* m_segment = nullptr;
};

TEST_F(DecorationsTest, WorkersHammerOrLeverOnTheObjectLayerWithoutABody) {
    // Taken before the first spawn, so that bodies the level already has cancel out in the
    // comparison at the end.
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    int mirrored = 0, hung = 0, plain = 0;
    // The kind and the mirroring are left to chance, so one spawn proves little. At even odds, 24
    // workers would all face the same way about once in 8 million runs.
    for (int i = 0; i < 24; ++i) {
        Decoration* decoration = Spawn("worker;hungworker", 100.0f + 30.0f * i);
        ASSERT_NE(decoration, nullptr);
        auto* worker = dynamic_cast<Worker*>(decoration);
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(decoration->GetName(), "GameObject");
        FTCCharacter* figure = worker->GetFigure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(decoration->GetSprite(), figure);
        // Only the size of the scale is compared; its sign is left open.
        EXPECT_FLOAT_EQ(std::fabs(figure->getScaleY()), Worker::kScale);
        // The figure hangs one node below the layer, while the decoration is the layer's direct
        // child.
        EXPECT_EQ(figure->getParent()->getParent(), static_cast<engine::CCNode*>(m_level->GetLayers().GetGameLayer()));
        EXPECT_EQ(decoration->getParent(), static_cast<engine::CCNode*>(m_level->GetLayers().GetGameLayer()));
        EXPECT_FLOAT_EQ(decoration->getPositionX(), m_segment->getPositionX() + 100.0f + 30.0f * i);
        const std::string animation = figure->GetState().name;
        if (dynamic_cast<HungWorker*>(worker) != nullptr) {
            ++hung;
            EXPECT_EQ(animation, "goblin_jemming_up");
        } else {
            ++plain;
            EXPECT_TRUE(animation == "goblin_jemming" || animation == "goblin_hammering") << animation;
        }
        mirrored += decoration->IsFlipped() ? 1 : 0;
        // The level steps it: the loop goes on.
        decoration->Update(0.0166f);
    }
    EXPECT_GT(hung, 0);
    EXPECT_GT(plain, 0);
    EXPECT_GT(mirrored, 0);
    EXPECT_LT(mirrored, 24);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies);
    // "goblinworker" is a worker too.
    EXPECT_NE(dynamic_cast<Worker*>(Spawn("goblinworker")), nullptr);
    EXPECT_EQ(dynamic_cast<HungWorker*>(Spawn("goblinworker")), nullptr);
    EXPECT_TRUE(m_platform->reports.empty());
}

TEST_F(DecorationsTest, SwitchedOffOrUnknownNothingIsPlacedAndAMistakeIsReported) {
    GraphicsSwitches::Instance()[DecorationSpawner::kDecorationsSwitch] = false;
    EXPECT_EQ(Spawn("worker"), nullptr);
    // Erasing the entry, not setting it to true, also shows that a missing switch counts as on:
    // the last spawn of this test succeeds without it.
    GraphicsSwitches::Instance().erase(DecorationSpawner::kDecorationsSwitch);
    EXPECT_TRUE(m_platform->reports.empty());

    EXPECT_EQ(Spawn("anvil"), nullptr);
    EXPECT_EQ(Spawn(""), nullptr);
    // An assert, because reports[0] is read next and must exist.
    ASSERT_EQ(m_platform->reports.size(), 2u);
    EXPECT_EQ(m_platform->reports[0].reason, "no decoration kind is called \"anvil\"");
    EXPECT_NE(m_platform->reports[0].context.find("anvil"), std::string::npos);
    EXPECT_NE(Spawn("worker"), nullptr);
}

TEST_F(DecorationsTest, ReleasedWithItsSegmentTheWorkerLeavesTheLayer) {
    Decoration* decoration = Spawn("hungworker");
    ASSERT_NE(decoration, nullptr);
    engine::CCNode* figure = decoration->GetSprite();
    // Held past the segment's release, so that its parent can still be asked for; the decoration
    // pointer isn't used again after that.
    figure->retain();
    m_level->GetGroundObjects().ReleaseSegment(m_segment);
    step();
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(figure->getParent(), nullptr);
    figure->release();
}

TEST_F(DecorationsTest, PreloadCachesTheWorkerFigureAndLeavesNoObject) {
    // Starting the level may have cached the figure already; with the cache emptied, the preload
    // has to load it and the live count must rise.
    FTCPrototypeCache::Clear();
    const unsigned before = engine::CCObject::liveCount();
    DecorationSpawner::Preload();
    step();  // the preload's layer and anything autoreleased go
    // What stays is the cached figure; the next worker is a copy of it.
    EXPECT_GT(engine::CCObject::liveCount(), before);
    auto* worker = dynamic_cast<Worker*>(Spawn("worker"));
    ASSERT_NE(worker, nullptr);
    // The cache hands out a figure of its own for the same key, distinct from the one the worker
    // holds.
    FTCCharacter* copy = FTCPrototypeCache::Create(kWorkerKey, kWorkerFile, FTCCharacter::kLoadBinary, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(worker->GetFigure(), copy);
}

}  // namespace
