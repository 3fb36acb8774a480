/*
 * Runs LevelSegmentStreamer against tilemap files in the fixture's bundle and checks which
 * segments it picks, where it puts them and when it drops them. Tests advance it in two ways:
 * Update extends the visible chain ahead of the fake camera, and ChooseSegment asks for the next
 * path directly, each call moving the selection on. Mode, current level, tutorial step and the
 * tileset registry live in process-wide singletons, so SetUp and TearDown put them into a known
 * state around each test. Survival mode is the starting point, and the adventure tests switch mode
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "LevelFixture.h"

using namespace game;

namespace {

// Holds one reference to its node from construction to destruction, so tests can steer the
// streamer simply by setting the node's x position.
class FakeCameraOwner : public ICameraContainer {
public:
    FakeCameraOwner() {
        camera = engine::CCNode::create();
        camera->retain();
    }
    ~FakeCameraOwner() { camera->release(); }
    engine::CCNode* GetCamera() override { return camera; }
    engine::CCNode* camera;
};

// Gives each test a streamer with a selection, a parent node, a camera at the origin and a start
// segment, but no chain yet: the first Update builds it.
class LevelSegmentStreamerTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        TilesetRegistry::Instance().Clear();
        m_parent = engine::CCNode::create();
        m_parent->retain();
        // Each entry is a folder, then segment numbers, then segment names: number 1 in "release"
        // becomes "release/R001", while "E001" is used as written.
        m_streamer.LoadTilesets({{"release", {1, 2, 3}, {"E001"}}});
        GameController::Instance().SetMode(GameController::kModeSurvival);
        LevelSession::Instance().SetCurrentLevel(LevelForest, 0);
        m_streamer.SetParent(m_parent);
        m_streamer.SetCameraContainer(&m_camera);
        // Tests that load further tilesets call Reset again and go straight to Update, without
        // naming the start segment a second time.
        m_streamer.Reset();
        m_streamer.SetStartSegment("release", "R000");
    }
    void TearDown() override {
        // Live segments are children of m_parent, so the chain is cleared while the test still
        // holds its reference to that node.
        m_streamer.Reset();
        m_parent->release();
        // The map cache is static and outlives the test, so the entry of every registered path is
        // set to null. This has to precede Clear, because the paths come from the registry.
        for (const std::string& path : TilesetRegistry::Instance().GetRegistered()) TileMap::AddToCache(path, nullptr);
        TilesetRegistry::Instance().Clear();
        // An active tutorial step overrides the choice of segments, so one left on would change
        // the chain of the next test.
        GameController::Instance().GetTutorial().SetStep(false, "");
        LevelTest::TearDown();
    }
    // A flat segment of the category (and boss kind) in tilesets/extra/<name>.tmx of the bundle.
    void WriteSegment(const std::string& name, const std::string& category, const std::string& boss = "") {
        const std::filesystem::path folder = m_bundle.path() / "tilesets" / "extra";
        // Succeeds when the folder already exists, so a test can write several segments. They have
        // to be written before the LoadTilesets call that names them.
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete on disk when the streamer reads it. Equal firstTile and
        // lastTile values make the segment flat.
        std::ofstream(folder / (name + ".tmx"))
            << "<map width=\"4\" height=\"10\" tilewidth=\"256\" tileheight=\"256\"><properties>"
            << "<property name=\"firstTile\" value=\"7\"/><property name=\"lastTile\" value=\"7\"/>"
            << "<property name=\"category\" value=\"" << category << "\"/>"
            << (boss.empty() ? "" : "<property name=\"bosstype\" value=\"" + boss + "\"/>") << "</properties></map>";
    }
    // The segments chosen so far (neither the start segment nor connection pieces), then `more`
    // further choices.
    std::vector<std::string> Choices(int more) {
        std::vector<std::string> chosen;
        const std::vector<std::string> live = LiveNames();
        // Starts at 1 to skip the start segment, which is right only while that segment is still
        // at the front, so call this before the camera has moved far enough to drop it.
        for (size_t i = 1; i < live.size(); ++i)
            if (live[i] != ConnectionSegmentPath) chosen.push_back(live[i]);
        for (int i = 0; i < more; ++i) {
            const std::string path = m_streamer.ChooseSegment(0);
            if (path != ConnectionSegmentPath) chosen.push_back(path);
        }
        return chosen;
    }
    // Gives paths rather than pointers, so two copies of the same map compare equal here.
    std::vector<std::string> LiveNames() const {
        std::vector<std::string> names;
        for (const TileMap* segment : m_streamer.GetLiveSegments()) names.push_back(segment->GetName());
        return names;
    }

    LevelSegmentStreamer m_streamer;
    FakeCameraOwner m_camera;
    engine::CCNode* m_parent = nullptr;
};

TEST_F(LevelSegmentStreamerTest, TheChainStartsWithTheStartSegmentAndJoinsAtGroundHeight) {
    m_streamer.Update(0.0166f);
    const std::vector<TileMap*>& live = m_streamer.GetLiveSegments();
    // 144 + 144 + 72 + 144 + 72 + 144 points reach 600 beyond the camera.
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"release/R000", "release/R002", "special/connection",
                                                     "release/R002", "special/connection", "release/R001"}));
    EXPECT_EQ(live[0]->getPosition(), engine::CCPoint(0, -108));
    for (size_t i = 1; i < live.size(); ++i) {
        EXPECT_FLOAT_EQ(live[i]->getPositionX(), live[i - 1]->getPositionX() + live[i - 1]->getContentSize().width);
        EXPECT_FLOAT_EQ(live[i]->getPositionY() + live[i]->GetFirstEdgeHeight(),
                        live[i - 1]->getPositionY() + live[i - 1]->GetLastEdgeHeight())
            << i;
        EXPECT_EQ(live[i]->getParent(), m_parent);
    }
    // The first five pieces end at 576, short of 600, so a sixth is added and the chain ends at
    // 720.
    EXPECT_FLOAT_EQ(m_streamer.GetLiveWidth(), 720.f);
    EXPECT_NE(live[1], live[3]);  // the cached map is in the scene: the second copy is a new one
}

TEST_F(LevelSegmentStreamerTest, TheConnectionPieceIsReadWithTheSelectionNotAtItsFirstAppend) {
    m_streamer.ReadSelectedAhead();
    // Gone from the disk after the set-up: the chain's pieces come from what was read then.
    std::filesystem::remove(m_bundle.path() / "tilesets" / "special" / "connection.tmx");
    m_streamer.Update(0.0166f);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"release/R000", "release/R002", "special/connection",
                                                     "release/R002", "special/connection", "release/R001"}));
}

TEST_F(LevelSegmentStreamerTest, SegmentsTheCameraLeftAreDroppedKeepingOneBehind) {
    struct Moved {
        void* context;
        engine::CCPoint metres;
        int calls = 0;
    } moved{};
    // The lambda captures nothing; its results travel through the context pointer to the local
    // struct.
    m_streamer.SetFrontListener(&moved, [](void* context, LevelSegmentStreamer*, const engine::CCPoint& metres) {
        auto* m = static_cast<Moved*>(context);
        m->metres = metres;
        ++m->calls;
    });
    m_streamer.Update(0.0166f);
    TileMap* third = m_streamer.GetLiveSegments()[2];
    TileMap* second = m_streamer.GetLiveSegments()[1];
    // The third piece starts at 144 + 144 = 288, so the camera stands at 289, just inside it. The
    // second piece is then the one kept behind and the first is dropped.
    m_camera.camera->setPositionX(third->getPositionX() + 1.f);
    m_streamer.Update(0.0166f);
    EXPECT_EQ(m_streamer.GetCurrentSegment(), third);
    EXPECT_EQ(m_streamer.GetLiveSegments().front(), second);  // only the first one went
    // One call over both updates: building the chain does not notify, dropping its front does.
    EXPECT_EQ(moved.calls, 1);
    // The listener gets the new front's position in metres, at 32 points each: 144 / 32 = 4.5.
    EXPECT_FLOAT_EQ(moved.metres.x, second->getPositionX() / 32.f);
    TileMap* back = m_streamer.GetBackPiece();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "special/connection");
    // The back piece is a connection piece, 72 wide, that ends where the front segment begins: 144
    // - 72 = 72.
    EXPECT_FLOAT_EQ(back->getPositionX(), second->getPositionX() - 72.f);
    EXPECT_GE(m_streamer.GetNextPosition().x, m_camera.camera->getPositionX() + 600.f);
}

TEST_F(LevelSegmentStreamerTest, TheLiveWidthFollowsTheChainThroughDropsAppendsAndAReset) {
    const auto sum = [this] {
        float width = 0.f;
        for (const TileMap* segment : m_streamer.GetLiveSegments()) width += segment->getContentSize().width;
        return width;
    };
    m_streamer.Update(0.0166f);
    const float first = m_streamer.GetLiveWidth();
    m_streamer.Update(0.0166f);  // nothing came or went
    EXPECT_FLOAT_EQ(m_streamer.GetLiveWidth(), first);
    // The camera walks on: segments are dropped behind it and appended ahead of it.
    for (int i = 0; i < 6; ++i) {
        // One point into the third piece is enough to drop exactly the front one, so every round
        // exercises both a drop and the appends that follow.
        m_camera.camera->setPositionX(m_streamer.GetLiveSegments()[2]->getPositionX() + 1.f);
        const TileMap* front = m_streamer.GetLiveSegments().front();
        m_streamer.Update(0.0166f);
        ASSERT_NE(m_streamer.GetLiveSegments().front(), front) << i;
        // Compared exactly, not within a tolerance: the reported width must match a fresh sum
        // without drift after repeated additions and subtractions.
        EXPECT_EQ(m_streamer.GetLiveWidth(), sum()) << i;
    }
    m_streamer.Reset();
    // The camera has to return to the origin too, or the new chain would be filled to 600 beyond
    // its old position and come out wider than the first.
    m_camera.camera->setPositionX(0.f);
    m_streamer.Update(0.0166f);
    EXPECT_EQ(m_streamer.GetLiveWidth(), sum());
    EXPECT_FLOAT_EQ(m_streamer.GetLiveWidth(), first);
}

TEST_F(LevelSegmentStreamerTest, ChoicesFollowTheCountersEndRequestsBossAndTutorial) {
    m_streamer.Update(0.0166f);  // start segment and more
    std::vector<std::string> chosen;
    // Connections alternate with real segments, so twelve calls yield six paths, two rounds of the
    // pattern. The last is R001, which leaves a connection due for the next step.
    for (int i = 0; i < 12; ++i) {
        const std::string path = m_streamer.ChooseSegment(0);
        if (path != ConnectionSegmentPath) chosen.push_back(path);
    }
    // After R002, R002, R001 in the first update: complex, complex, relax, ...
    EXPECT_EQ(chosen, (std::vector<std::string>{"release/R002", "release/R002", "release/R001", "release/R002",
                                                "release/R002", "release/R001"}));

    m_streamer.RequestEnd();  // a connection is due first
    EXPECT_EQ(m_streamer.ChooseSegment(0), ConnectionSegmentPath);
    GameController::Instance().GetTutorial().SetStep(true, "release/T001");
    // The tutorial segment comes even ahead of the connection that was due. Once the step is off,
    // that connection and then the end segment follow.
    EXPECT_EQ(m_streamer.ChooseSegment(0), "release/T001");  // the end request waits
    GameController::Instance().GetTutorial().SetStep(false, "");
    EXPECT_EQ(m_streamer.ChooseSegment(0), ConnectionSegmentPath);
    EXPECT_EQ(m_streamer.ChooseSegment(0), "release/E001");

    m_streamer.StartBoss(2);  // four connections, then boss segments (none here): relax/complex go on
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_streamer.ChooseSegment(0), ConnectionSegmentPath) << i;
    EXPECT_NE(m_streamer.ChooseSegment(0), ConnectionSegmentPath);
}

TEST_F(LevelSegmentStreamerTest, RareAndUniqueSegmentsComeAfterElevenAndTwentyOneOtherChoices) {
    WriteSegment("rare", "rare");
    WriteSegment("unique", "unique");
    m_streamer.LoadTilesets({{"release", {1, 2, 3}, {"E001"}}, {"extra", {}, {"rare", "unique"}}});
    m_streamer.Reset();
    m_streamer.Update(0.0166f);
    const std::vector<std::string> chosen = Choices(60);
    // Also guards the searches below: a path that never occurs gives an index of at least 30,
    // which cannot pass for 11 or 21, and starting at element 12 stays in range.
    ASSERT_GE(chosen.size(), 30u);
    const auto first = [&](const std::string& path) {
        return std::find(chosen.begin(), chosen.end(), path) - chosen.begin();
    };
    // Indexes count from zero, so 11 means eleven other choices came first. The unique segment's
    // 21 includes the rare one among its predecessors.
    EXPECT_EQ(first("extra/rare"), 11);
    EXPECT_EQ(first("extra/unique"), 21);
    // Each comes again after as many other choices since it was last taken.
    EXPECT_EQ(std::find(chosen.begin() + 12, chosen.end(), "extra/rare") - chosen.begin(), 23);
}

TEST_F(LevelSegmentStreamerTest, ASecondBossStartRestartsTheCountdownAndTheOldBossRecordsGoFirst) {
    WriteSegment("mino1", "boss", "minotaurus");
    WriteSegment("mino2", "boss", "minotaurus");
    WriteSegment("scorpion", "boss", "scorpion");
    m_streamer.LoadTilesets({{"release", {1, 2, 3}, {"E001"}}, {"extra", {}, {"mino1", "mino2", "scorpion"}}});
    m_streamer.Reset();
    m_streamer.Update(0.0166f);

    m_streamer.StartBoss(BossMinotaurus);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_streamer.ChooseSegment(0), ConnectionSegmentPath) << i;
    const std::string firstBoss = m_streamer.ChooseSegment(0);
    // Either of the two may come first, so the later expectation is derived from the one actually
    // taken.
    EXPECT_TRUE(firstBoss == "extra/mino1" || firstBoss == "extra/mino2") << firstBoss;

    m_streamer.StartBoss(BossScorpion);
    // Between ordinary choices a single connection is due, so four in a row show that the
    // countdown began anew.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_streamer.ChooseSegment(0), ConnectionSegmentPath) << i;
    const std::string secondBoss = m_streamer.ChooseSegment(0);
    EXPECT_EQ(secondBoss, firstBoss == "extra/mino1" ? "extra/mino2" : "extra/mino1");  // left from the first fill
    EXPECT_EQ(m_streamer.ChooseSegment(0), ConnectionSegmentPath);
    EXPECT_EQ(m_streamer.ChooseSegment(0), "extra/scorpion");
}

TEST_F(LevelSegmentStreamerTest, DifficultyGrowsEveryTwoHundredUnitsUpToFive) {
    const struct {
        float distance;
        // Pairs such as 199.9 and 200 pin both sides of a step, negative distances give 0, and
        // 1000 / 200 = 5 is where growth stops.
        int difficulty;
    } cases[] = {{-50.f, 0}, {0.f, 0}, {199.9f, 0}, {200.f, 1}, {999.f, 4}, {1000.f, 5}, {1e6f, 5}};
    for (const auto& c : cases) EXPECT_EQ(LevelSegmentStreamer::DifficultyForDistance(c.distance), c.difficulty);
}

TEST_F(LevelSegmentStreamerTest, AdventureTakesTheSelectedSegmentsInOrderThenTheEnd) {
    GameController::Instance().SetMode(GameController::kModeAdventure);
    // Drops the selection made in SetUp; otherwise its segments would be queued as well, and
    // adventure mode plays what is selected in order.
    m_streamer.ClearTilesetSelection();
    m_streamer.SelectNumberedTilesets("release", {1});
    m_streamer.SelectTilesets("release", {"E001"});
    m_streamer.Update(0.0166f);
    const std::vector<std::string> names = LiveNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "release/R000");
    EXPECT_EQ(names[1], "release/R001");
    EXPECT_EQ(names[2], "special/connection");
    EXPECT_EQ(names[3], "release/E001");
    GameController::Instance().SetMode(GameController::kModeSurvival);
}

}  // namespace

// With only R001 selected, the chain reaches 288 after two segments, and five connection pieces of
// 72 bring it to 648, past the 600 needed.
TEST_F(LevelSegmentStreamerTest, AnAdventureLevelWithoutEndSegmentRunsOnOnConnectionPiecesAndSaysSo) {
    GameController::Instance().SetMode(GameController::kModeAdventure);
    LevelSession::Instance().SetCurrentLevel(LevelForest, 3);
    m_streamer.ClearTilesetSelection();
    m_streamer.SelectNumberedTilesets("release", {1});
    ASSERT_NO_THROW(m_streamer.Update(0.0166f));
    std::vector<std::string> names = LiveNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[1], "release/R001");
    for (size_t i = 2; i < names.size(); ++i) EXPECT_EQ(names[i], ConnectionSegmentPath) << i;

    // The camera goes on: more connection pieces, one report for the level.
    m_camera.camera->setPositionX(m_streamer.GetNextPosition().x);
    ASSERT_NO_THROW(m_streamer.Update(0.0166f));
    EXPECT_GE(m_streamer.GetNextPosition().x, m_camera.camera->getPositionX() + 600.f);
    for (const std::string& name : LiveNames()) EXPECT_NE(name, "release/E001");
    ASSERT_EQ(m_platform->reports.size(), 1u);
    EXPECT_NE(m_platform->reports[0].context.find("forest level 3"), std::string::npos)
        << m_platform->reports[0].context;
    EXPECT_NE(m_platform->reports[0].reason.find("no end segment"), std::string::npos)
        << m_platform->reports[0].reason;

    // The next level with the same fault is reported again.
    m_streamer.Reset();
    m_streamer.Update(0.0166f);
    EXPECT_EQ(m_platform->reports.size(), 2u);
    GameController::Instance().SetMode(GameController::kModeSurvival);
}
