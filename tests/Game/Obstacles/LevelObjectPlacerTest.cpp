// Obstacle placement in a running level. Test kinds register with the program's one obstacle
// factory, so these tests live in their own test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Foundation/ObstacleContext.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Level/Session/GameController.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Scene/LevelObjectPlacer.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Obstacles/Cage.h"
#include "Game/Obstacles/Obstacle.h"
#include "Game/Obstacles/StaticObstacle.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/UI/PopupWindow.h"
#include "Support/SurvivalLevelFixture.h"
#include "ObstacleLevelTest.h"

using namespace game;

namespace {

// Feeds hand-built ground objects to the level's placer and checks what the object registry then
// holds under the current segment. Two test kinds enter the shared factory during static
// initialisation, before a test can ask for them by name. The fixture starts a level and keeps its
// current segment; one helper builds the object to place, another reads the placed test obstacles
// back. The last test needs no level and only asks which static variants match a size.
constexpr int kCrateId = 901;   // a test kind named "testcrate"
constexpr int kLockedId = 902;  // "testlocked", never enabled

// An obstacle that keeps nothing but what the base keeps.
class TestObstacle : public Obstacle {
public:
    // Creation has two phases: an obstacle whose init fails is deleted here, as the autorelease
    // pool has not yet got it. A good one goes to the pool, so it outlives the frame only if
    // something retains it.
    static Obstacle* Make(std::unique_ptr<ObstacleContext>& context) {
        auto* obstacle = new TestObstacle(context);
        if (!obstacle->init()) {
            delete obstacle;
            return nullptr;
        }
        obstacle->autorelease();
        return obstacle;
    }
    std::string GetName() const override { return "TestObstacle"; }

private:
    using Obstacle::Obstacle;
};

// The bool exists for its initialiser, which runs the registrations before main. The last argument
// is the kind's condition: empty for the first, one that answers false for the second.
bool g_registered = [] {
    ObstacleFactory* factory = ObstacleFactory::Instance();
    factory->Register(kCrateId, TestObstacle::Make, {"testcrate"}, {});
    factory->Register(kLockedId, TestObstacle::Make, {"testlocked"}, [] { return false; });
    return true;
}();

class LevelObjectPlacerTest : public leveltest::SurvivalLevelTest {
protected:
    // The order matters: sheets are linked and the shared texture group dropped before the level
    // starts and looks for its pictures. The reports are cleared last, so that a test can expect
    // an empty list. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        obstacletest::LinkPackSheets(m_bundle.path());  // the real kinds draw with the forest's pictures
        TextureManager::Instance().ReleaseGroup(2);
        m_level = StartLevel();
        ASSERT_NE(m_level, nullptr);
        m_segment = LevelSegmentStreamer::Instance().GetCurrentSegment();
        ASSERT_NE(m_segment, nullptr);
        m_platform->reports.clear();  // what the level's start had to say
    }
    // The texture group, prototypes and particle batches are shared by the whole process, so they
    // are emptied after the base teardown and do not carry over into the next test.
    void TearDown() override {
        SurvivalLevelTest::TearDown();
        TextureManager::Instance().ReleaseGroup(2);
        FTCPrototypeCache::Clear();
        ParticleBatchRegistry::Instance().Clear();
    }
    // The obstacles the level holds under the test segment.
    std::vector<TestObstacle*> Placed() const {
        // A segment without an entry gives an empty list. Other obstacle classes are filtered out,
        // so the counts cover the test kinds alone.
        std::vector<TestObstacle*> found;
        auto it = m_level->GetObjectRegistry().GetObjectsBySegment().find(m_segment);
        if (it == m_level->GetObjectRegistry().GetObjectsBySegment().end()) return found;
        for (GameObject* object : it->second)
            if (auto* obstacle = dynamic_cast<TestObstacle*>(object)) found.push_back(obstacle);
        return found;
    }
    // The world place (1036,236) and the segment place (36,144) differ on purpose: the node must
    // end up at the first, while the context must carry the second.
    std::shared_ptr<GroundObject> Object(GroundObject::Properties props) const {
        return std::make_shared<GroundObject>(GroundObject::Obstacle, engine::CCPoint(1036, 236),
                                              engine::CCPoint(36, 144), m_segment, std::move(props));
    }

    LevelBase* m_level = nullptr;
    TileMap* m_segment = nullptr;
};

TEST_F(LevelObjectPlacerTest, NamedObstaclesTakeTheObjectsSizeFlagsAndPlace) {
    struct Case {
        GroundObject::Properties props;
        bool fixed, triggers, flipped;
        engine::CCSize size;
    };
    // Keys 5 and 10 count only with the exact words "fixed" and "none": the third case's capitals
    // leave it unfixed and with triggers. Key 12 flips by being present, whether its value is "0"
    // or empty. Without key 18 the size is {0,0}.
    const Case cases[] = {
        {{{0, "testcrate"}, {18, "{3,2}"}}, false, true, false, {3, 2}},
        {{{0, "testcrate"}, {5, "fixed"}, {10, "none"}, {12, "0"}, {18, "{4,1}"}, {19, "a:1"}}, true, false, true, {4, 1}},
        {{{0, "testcrate"}, {5, "Fixed"}, {10, "None"}, {12, ""}}, false, true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        // The cases pile up in one segment, so each is measured against the count just before it,
        // and the newest obstacle is read from the end of the list.
        const size_t before = Placed().size();
        m_level->GetObjectPlacer().Place(Object(c.props));
        const std::vector<TestObstacle*> placed = Placed();
        ASSERT_EQ(placed.size(), before + 1);
        const TestObstacle* obstacle = placed.back();
        const ObstacleContext& context = obstacle->GetContext();
        EXPECT_EQ(context.fixed, c.fixed);
        EXPECT_EQ(context.climbable, c.triggers);
        EXPECT_EQ(context.size, c.size);
        EXPECT_EQ(context.zoneKind, LevelForest);
        // Key 19 is passed on as it stands, "a:1" in the second case; the fallback covers the
        // cases that lack it.
        EXPECT_EQ(context.properties, GroundObject::GetProperty(c.props, 19, ""));
        EXPECT_EQ(context.segment, m_segment);
        EXPECT_EQ(context.layer, static_cast<BatchNodeLayer*>(m_segment->GetTileLayer()));
        EXPECT_EQ(context.world, m_level->GetObstacleWorld());
        EXPECT_EQ(context.position, engine::CCPoint(36, 144));
        EXPECT_FALSE(context.flag);
        EXPECT_EQ(obstacle->IsFlipped(), c.flipped);
        EXPECT_EQ(obstacle->getPosition(), engine::CCPoint(1036, 236));
        EXPECT_EQ(obstacle->getParent(), static_cast<engine::CCNode*>(m_level->GetLayers().GetGameLayer()));
        EXPECT_EQ(obstacle->getZOrder(), 0);
    }
    EXPECT_TRUE(m_platform->reports.empty());
}

TEST_F(LevelObjectPlacerTest, PlaceholdersAreAlwaysFixedAndUnknownNamesAreReported) {
    // A 3 x 3 place has only the cage; the "size" flag only steers the choice.
    m_level->GetObjectPlacer().Place(Object({{0, "obstacleplaceholder"}, {18, "{3,3}"}}));
    const Obstacle* cage = nullptr;
    // The registry lookup uses at(), which throws if the segment holds no entry at all.
    for (GameObject* object : m_level->GetObjectRegistry().GetObjectsBySegment().at(m_segment))
        if (auto* found = dynamic_cast<Cage*>(object)) cage = found;
    ASSERT_NE(cage, nullptr);
    // The object carries no key 5, so the fixed flag comes from the placeholder path itself.
    EXPECT_TRUE(cage->GetContext().fixed);
    EXPECT_TRUE(cage->IsSizeFixed());

    // Disabled in this level: nothing, and nothing to report.
    m_level->GetObjectPlacer().Reset();
    m_level->GetObjectPlacer().Place(Object({{0, "testlocked"}}));
    m_level->GetObjectPlacer().Place(Object({{0, "simplehouse"}}));  // caves and swamps only
    EXPECT_EQ(Placed().size(), 0u);
    EXPECT_TRUE(m_platform->reports.empty());

    // Through the level's spawning: a name no kind has and a size without "," are reported with the
    // object and its file; the level goes on with the rest.
    LevelGroundObjects& ground = m_level->GetGroundObjects();
    // The second point is the place in the segment, which the report quotes: {72,0} for this
    // object.
    ground.AddGroundObject(GroundObject::Obstacle, {}, {72, 0}, m_segment, {{0, "nosuchthing"}});
    ground.AddGroundObject(GroundObject::Obstacle, {}, {108, 0}, m_segment, {{0, "testcrate"}, {18, "3x2"}});
    ground.AddGroundObject(GroundObject::Obstacle, {}, {144, 0}, m_segment, {{0, "testcrate"}});
    ground.AddGroundObject(9, {}, {180, 0}, m_segment, {{0, "testcrate"}});  // no such kind: ignored
    ground.SpawnGroundObjects();
    // Of the four objects only the one at {144,0} becomes an obstacle. The two bad ones give one
    // report each, in the order they were added, and kind 9 gives none.
    EXPECT_EQ(Placed().size(), 1u);
    ASSERT_EQ(m_platform->reports.size(), 2u);
    const std::string file = "tilesets/" + m_segment->GetName() + ".tmx";
    EXPECT_EQ(m_platform->reports[0].reason, "no obstacle kind is called \"nosuchthing\"");
    EXPECT_NE(m_platform->reports[0].context.find("obstacle \"nosuchthing\" at {72,0} in " + file), std::string::npos);
    EXPECT_EQ(m_platform->reports[1].reason, "String invalid format.");
    // The stored list is emptied even of objects that failed, so the next spawn does not try them
    // again.
    EXPECT_TRUE(ground.GetStoredGroundObjects().empty());
}

// Whole vectors are compared, so order and repeats count: {2,2} must give id 3 twice. Sizes are
// not rounded: 2.5 by 2 matches nothing, although 2 by 2 does.
TEST(StaticObstacle, VariantsOfExactlyTheSize) {
    struct Case {
        engine::CCSize size;
        std::vector<int> ids;
    };
    const Case cases[] = {{{4, 4}, {2}}, {{2, 2}, {3, 3}}, {{4, 2}, {6}}, {{2, 3}, {5}},
                          {{3, 5}, {4}}, {{2.5f, 2}, {}}, {{0, 0}, {}}};
    for (const Case& c : cases) EXPECT_EQ(StaticObstacle::GetVariantsForSize(c.size), c.ids) << c.size.width;
}

}  // namespace
