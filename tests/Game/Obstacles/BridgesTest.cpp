// The five bridges over the ground's gaps, placed by the level on the fixture's forest segment:
// each kind's row of parts and its one box under what exists, whole or broken at either end, the
// zones that allow each kind, and the dressing that makes each kind what it is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Obstacles/BridgeObstacle.h"
#include "Game/Obstacles/SkeletalBridge.h"
#include "Game/Obstacles/SteelBridge.h"
#include "Game/Obstacles/StoneBridge.h"
#include "Game/Obstacles/SwampWoodenBridge.h"
#include "Game/Obstacles/WoodenBridge.h"
#include "Game/Utils/ScreenUtils.h"
#include "ObstacleLevelTest.h"

using namespace game;
using namespace obstacletest;

namespace {

// The sprites showing the frame anywhere in the bridge's picture (parts and what is drawn behind).
std::vector<engine::CCSprite*> Showing(const ComplexObstacle* bridge, const std::string& frame) {
    std::vector<engine::CCSprite*> found;
    // One visitor serves both walks, so the matches come out in a fixed order: those in the front
    // container, then those in the back one. Callers mostly count them, or take the first after
    // asserting that there is exactly one.
    const auto visit = [&](engine::CCSprite* s) {
        if (Shows(s, frame)) found.push_back(s);
    };
    Walk(bridge->GetFrontContainer(), visit);
    Walk(bridge->GetBackContainer(), visit);
    return found;
}

// Asks about the children of one sprite, where Showing gathers from the whole bridge. This lets a
// test say which part carries a piece, not just that the piece is somewhere in the picture.
bool HasChildShowing(engine::CCSprite* sprite, const std::string& frame) {
    for (engine::CCSprite* child : Children(sprite))
        if (Shows(child, frame)) return true;
    return false;
}

// Grid columns of the parts made, left to right (their places before a kind moves them).
std::vector<int> Columns(const BridgeObstacle* bridge, float shift = 0) {
    std::vector<int> columns;
    for (const auto& [key, sprite] : bridge->GetPlacedParts())
        columns.push_back(static_cast<int>(std::lround((sprite->getPositionX() - shift) / kTile)));
    return columns;
}

// The factory is one shared instance and its enabled kinds outlive a test. Bridge therefore sets
// the zone on every call, and TearDown puts the forest back for whatever test runs next.
class BridgesTest : public ObstacleLevelTest {
protected:
    // A bridge of the name, as the zone's level set-up allows it.
    BridgeObstacle* Bridge(const char* name, int zone, int width, const std::string& props = "", float col = 2) {
        // This has to come before Place, since the zone decides which kinds a name may produce. It
        // also empties the rows that bridges of a kind share, so every bridge made through this
        // helper builds its row anew.
        ObstacleFactory::Instance()->RefreshEnabled(zone);
        const std::string size = "{" + std::to_string(width) + ",1}";
        // The result is null both when nothing was placed and when the placed object is not a
        // bridge, so callers assert on it before use.
        return dynamic_cast<BridgeObstacle*>(Place({{0, name}, {18, size}, {19, props}}, col));
    }
    void TearDown() override {
        ObstacleFactory::Instance()->RefreshEnabled(LevelForest);
        ObstacleLevelTest::TearDown();
    }
};

TEST_F(BridgesTest, EveryKindLaysItsRowOverThePlaceWithOneBoxUnderIt) {
    struct Case {
        const char* name;
        int zone;
        int width;
        // Part keys in the order laid: 7 is the left end, 4 a middle part and 8 the right end.
        std::vector<int> keys;
        const char* type;
    };
    // Three parts of four tiles cover 12. The swamp bridge has ends of two tiles around middles of
    // four, 2 + 4 + 4 + 2 = 12, and the skeletal one uses one-tile parts, so a width of 10 gives
    // ten keys.
    const std::vector<int> fourWide{7, 4, 8};
    const Case cases[] = {
        {"stonebridge", LevelForest, 12, fourWide, "Obstacle::StoneBridge"},
        {"woodenbridge", LevelCave, 12, fourWide, "Obstacle::WoodenBridge"},
        {"steelbridge", LevelCity, 12, fourWide, "Obstacle::SteelBridge"},
        {"swampwoodenbridge", LevelSwamp, 12, {7, 4, 4, 8}, "Obstacle::SwampWoodenBridge"},
        {"skeletalbridge", LevelForest, 10, {7, 4, 4, 4, 4, 4, 4, 4, 4, 8}, "Obstacle::SkeletalBridge"},
        {"stonebridge", LevelForest, 10, fourWide, "Obstacle::StoneBridge"},  // the last part reaches past
    };
    float col = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width));
        BridgeObstacle* bridge = Bridge(c.name, c.zone, c.width, "", col);
        ASSERT_NE(bridge, nullptr);
        // The widest bridge here takes 12 tiles, so a step of 16 keeps neighbours apart: the first
        // covers columns 2 to 14 and the next starts at 18.
        col += 16;
        EXPECT_EQ(bridge->GetName(), c.type);
        std::vector<int> keys;
        for (const auto& [key, sprite] : bridge->GetPlacedParts()) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        // No end is broken, so there is no edge part and the column is -1.
        EXPECT_EQ(bridge->GetEdgeColumn(), -1);
        EXPECT_FLOAT_EQ(bridge->GetArcAngle(), BridgeObstacle::kPi);

        // One box the whole width, one tile high, from the bridge's origin; the hero's sensors.
        const engine::CCPoint p = ScreenUtils::ScreenToPhysics(bridge->getPosition());
        const b2AABB box = Box(bridge->GetCollisionBody());
        EXPECT_NEAR(box.lowerBound.x, p.x, 1e-4);
        EXPECT_NEAR(box.lowerBound.y, p.y, 1e-4);
        // The box follows the width asked for, not the parts. The stone bridge of 10 tiles draws
        // parts up to column 12, yet its box ends at 10.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, c.width * kTileMetres, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, kTileMetres, 1e-4);
        EXPECT_NE(bridge->GetClimbSensor(), nullptr);
        EXPECT_NE(bridge->GetSlideResetSensor(), nullptr);
    }
}

TEST_F(BridgesTest, ABridgePlacementTakesOnlyTheKindsItsZoneAllows) {
    struct Case {
        int zone;
        std::set<int> kinds;
    };
    const Case cases[] = {
        {LevelCity, {StoneBridge::kKindId, SteelBridge::kKindId, SkeletalBridge::kKindId}},
        {LevelForest, {StoneBridge::kKindId, WoodenBridge::kKindId, SkeletalBridge::kKindId}},
        {LevelCave, {StoneBridge::kKindId, WoodenBridge::kKindId, SkeletalBridge::kKindId}},
        {LevelSwamp, {WoodenBridge::kKindId, SwampWoodenBridge::kKindId, SkeletalBridge::kKindId}},
    };
    // Turns a placed bridge's name back into its kind id, to be compared with the zone's set. A
    // name absent from this map makes at() throw, which fails the test.
    const std::map<std::string, int> ids = {
        {"Obstacle::StoneBridge", StoneBridge::kKindId},     {"Obstacle::SteelBridge", SteelBridge::kKindId},
        {"Obstacle::WoodenBridge", WoodenBridge::kKindId},   {"Obstacle::SkeletalBridge", SkeletalBridge::kKindId},
        {"Obstacle::SwampWoodenBridge", SwampWoodenBridge::kKindId}};
    const ObstacleFactory* factory = ObstacleFactory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ObstacleFactory::Instance()->RefreshEnabled(c.zone);
        std::set<int> enabled;
        // Several kinds answer to the plain name "bridge" whatever the zone; the zone's set is
        // what remains after asking which of them are enabled.
        for (int id : factory->IdsForName("bridge"))
            if (factory->IsEnabled(id)) enabled.insert(id);
        EXPECT_EQ(enabled, c.kinds);
        // The test does not settle which allowed kind a placement gets, so it places four and asks
        // only that each belongs to the zone's set.
        for (int i = 0; i < 4; ++i) {
            BridgeObstacle* bridge = Bridge("bridge", c.zone, 4);
            ASSERT_NE(bridge, nullptr);
            EXPECT_EQ(c.kinds.count(ids.at(bridge->GetName())), 1u) << bridge->GetName();
        }
    }
}

TEST_F(BridgesTest, ABrokenBridgeBuildsWhatRemainsMarksItsEdgeAndStandsOnlyThere) {
    struct Case {
        const char* props;
        std::vector<int> columns;  // of the parts made
        // The column where the part at the break begins. On a right break that is the start of the
        // last part left, not the place where the box ends.
        int edge;                  // -1: none
        float from, to;            // the box, tiles
        size_t railingEnds;
    };
    // The box is cut exactly at the count, while parts are kept or dropped whole. With
    // "brokenleft:2" the box runs from 2 to 12, but the part at column 0 is dropped, so the first
    // part and the edge are at 4. "brokenleft:0" removes nothing and still marks column 0 as the
    // edge.
    const Case cases[] = {
        {"", {0, 4, 8}, -1, 0, 12, 2},
        {"brokenleft:4", {4, 8}, 4, 4, 12, 1},
        {"brokenleft:2", {4, 8}, 4, 2, 12, 1},  // the first part that exists is the edge
        {"brokenright:4", {0, 4}, 4, 0, 8, 1},
        {"brokenright:4;brokenleft:4", {4, 8}, 4, 4, 12, 1},  // the left end wins
        {"brokenleft:x", {0, 4, 8}, -1, 0, 12, 2},            // not a count: whole
        {"brokenleft:0", {0, 4, 8}, 0, 0, 12, 2},
    };
    float col = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        BridgeObstacle* bridge = Bridge("stonebridge", LevelForest, 12, c.props, col);
        ASSERT_NE(bridge, nullptr);
        col += 16;
        EXPECT_EQ(Columns(bridge), c.columns);
        EXPECT_EQ(bridge->GetEdgeColumn(), c.edge);
        EXPECT_EQ(Showing(bridge, "bridge_stone_railing_end.png").size(), c.railingEnds);
        const engine::CCPoint p = ScreenUtils::ScreenToPhysics(bridge->getPosition());
        const b2AABB box = Box(bridge->GetCollisionBody());
        EXPECT_NEAR(box.lowerBound.x - p.x, c.from * kTileMetres, 1e-4);
        EXPECT_NEAR(box.upperBound.x - p.x, c.to * kTileMetres, 1e-4);
        // Every bridge in this table is 12 tiles wide, and the fraction is taken from the box
        // rather than the parts: "brokenleft:2" leaves 10 / 12, though only 8 tiles of parts are
        // drawn.
        EXPECT_NEAR(bridge->GetRemainingFraction(), (c.to - c.from) / 12, 1e-5);
    }
}

TEST_F(BridgesTest, NothingToStandOnIsReportedAndLeftOut) {
    // Three ways to leave no valid bridge of 12 tiles: a count equal to the width, one beyond it,
    // and a negative one. None of them falls back to a whole bridge, as the unreadable count "x"
    // does.
    for (const char* props : {"brokenleft:12", "brokenright:20", "brokenleft:-1"}) {
        SCOPED_TRACE(props);
        // Cleared for each case, so that the count of one below belongs to this placement alone.
        m_platform->reports.clear();
        EXPECT_EQ(Bridge("woodenbridge", LevelForest, 12, props), nullptr);
        ASSERT_EQ(m_platform->reports.size(), 1u);
        EXPECT_NE(m_platform->reports[0].reason.find("cannot miss"), std::string::npos);
        // The context repeats the property text, which lets a reader of the report find the
        // placement at fault.
        EXPECT_NE(m_platform->reports[0].context.find(props), std::string::npos);
    }
    m_platform->reports.clear();
    // A width of zero leaves nothing to stand on even with no end broken, and is likewise reported
    // once.
    EXPECT_EQ(Bridge("skeletalbridge", LevelForest, 0), nullptr);
    EXPECT_EQ(m_platform->reports.size(), 1u);
}

TEST_F(BridgesTest, TheSteelBridgeStandsOnStrutsAndShowsItsTornEnd) {
    struct Case {
        const char* props;
        size_t struts;
        int edge;
        bool mirrored;  // the torn pieces face left
    };
    // Struts appear only with "support", one under each end part. Breaking off the left four tiles
    // takes the left end part and its strut away, so one of the two remains.
    const Case cases[] = {{"support", 2, -1, false},
                          {"", 0, -1, false},
                          {"support;brokenleft:4", 1, 4, true},
                          {"brokenright:4", 0, 4, false}};
    float col = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        auto* bridge = dynamic_cast<SteelBridge*>(Bridge("steelbridge", LevelCity, 12, c.props, col));
        ASSERT_NE(bridge, nullptr);
        col += 16;
        EXPECT_EQ(Showing(bridge, "bridge_steel_strut.png").size(), c.struts);
        for (const auto& [key, part] : bridge->GetPlacedParts()) {
            EXPECT_FLOAT_EQ(part->getPositionY(), 0);  // the deck on the box
            for (engine::CCSprite* strut : Children(part)) {
                // A part carries other dressing among its children too, so anything that is not a
                // strut is passed over.
                if (!Shows(strut, "bridge_steel_strut.png")) continue;
                EXPECT_TRUE(key == 7 || key == 8);
                EXPECT_EQ(strut->isFlipX(), key == 8);
                // Measured from the part's own left edge. The right end part begins at column 8,
                // which puts its mirrored strut at column 10 of the bridge; the left strut stands
                // at column 0.
                EXPECT_FLOAT_EQ(strut->getPositionX(), key == 8 ? 2 * kTile : 0);
                EXPECT_FLOAT_EQ(strut->getPositionY(), -2 * kTile);
            }
        }
        // The torn deck and the railing end only on the edge, mirrored when broken on the left.
        const std::vector<engine::CCSprite*> torn = Showing(bridge, "bridge_steel_03.png");
        const std::vector<engine::CCSprite*> ends = Showing(bridge, "bridge_steel_railing_end_01.png");
        // Asserted rather than expected, because the first elements of both lists are read further
        // down.
        ASSERT_EQ(torn.size(), c.edge < 0 ? 0u : 1u);
        ASSERT_EQ(ends.size(), torn.size());
        // A whole bridge has neither torn piece, so there is nothing to index below.
        if (c.edge < 0) continue;
        EXPECT_EQ(torn[0]->isFlipX(), c.mirrored);
        EXPECT_EQ(ends[0]->isFlipX(), c.mirrored);
        // The torn deck hangs on the part at the break. That part must carry none of the four
        // girder pictures, which would otherwise run on past the tear.
        engine::CCSprite* edgePart = dynamic_cast<engine::CCSprite*>(torn[0]->getParent());
        ASSERT_NE(edgePart, nullptr);
        for (const char* girder : {"bridge_steel_decor_01.png", "bridge_steel_decor_02.png", "bridge_steel_decor_03.png",
                                   "bridge_steel_decor_04.png"})
            EXPECT_FALSE(HasChildShowing(edgePart, girder));
    }
}

TEST_F(BridgesTest, TheSwampBridgeStandsOnPolesAndClosesItsBrokenEdge) {
    {
        BridgeObstacle* whole = Bridge("swampwoodenbridge", LevelSwamp, 12, "", 2);
        ASSERT_NE(whole, nullptr);
        // The left end is two tiles wide and each middle part four, hence 0, 2, 6 and 10.
        EXPECT_EQ(Columns(whole), (std::vector<int>{0, 2, 6, 10}));
        // The parts at columns 2, 6 and 10 each carry a pole, and the first part, at 0, has none.
        // The comparison checks both directions at once.
        for (const auto& [key, part] : whole->GetPlacedParts())
            EXPECT_EQ(HasChildShowing(part, "tile_base.png"), part->getPositionX() > 0) << part->getPositionX();
        EXPECT_EQ(Showing(whole, "bridge_wooden_railing_left.png").size(), 1u);
        EXPECT_EQ(Showing(whole, "bridge_wooden_column_right.png").size(), 1u);
    }
    {
        // The left end is missing: the first middle part carries the end pieces on its left.
        BridgeObstacle* left = Bridge("swampwoodenbridge", LevelSwamp, 12, "brokenleft:2", 18);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(Columns(left), (std::vector<int>{2, 6, 10}));
        // The two missing tiles are exactly the left end part, so the edge is the first middle
        // part, at column 2.
        EXPECT_EQ(left->GetEdgeColumn(), 2);
        for (const char* end : {"bridge_wooden_railing_left.png", "bridge_wooden_column_left.png"}) {
            const std::vector<engine::CCSprite*> pieces = Showing(left, end);
            ASSERT_EQ(pieces.size(), 1u) << end;
            auto* middle = dynamic_cast<engine::CCSprite*>(pieces[0]->getParent());
            ASSERT_NE(middle, nullptr);
            // A position of minus its own width sets the end piece outside its parent, on the side
            // where the left end part is missing.
            EXPECT_FLOAT_EQ(pieces[0]->getPositionX(), -pieces[0]->getContentSize().width);
            EXPECT_FALSE(Shows(middle, "transparent.png"));  // on the middle piece, not on the part
        }
    }
    {
        // The right end is missing: the part reaching the end shows the end pieces instead.
        BridgeObstacle* right = Bridge("swampwoodenbridge", LevelSwamp, 12, "brokenright:2", 34);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(Columns(right), (std::vector<int>{0, 2, 6}));
        // The right end part covered columns 10 to 12. With it gone, the last part left begins at
        // 6 and reaches the break at 10.
        EXPECT_EQ(right->GetEdgeColumn(), 6);
        EXPECT_EQ(Showing(right, "bridge_wooden_railing_right.png").size(), 1u);
        EXPECT_EQ(Showing(right, "bridge_wooden_column_right.png").size(), 1u);
        size_t middles = 0;
        // Both column pictures are added up, so the result does not depend on which of them the
        // first middle part shows.
        for (const char* piece : {"bridge_wooden_column_01.png", "bridge_wooden_column_02.png"})
            middles += Showing(right, piece).size();
        EXPECT_EQ(middles, 1u);  // of the two middle parts, only the first keeps its column
    }
}

TEST_F(BridgesTest, TheSkeletalBridgeFollowsItsArchAndHangsRibsFromItsMiddle) {
    struct Case {
        const char* props;
        std::vector<const char*> vertebrae;  // left to right
        float rise;
        size_t ribs;
    };
    // A broken bridge is not a slice of the whole one. The first five vertebrae of the whole arch
    // are 04, 03, 02, 01, 01, while the left half standing alone has 04, 04, 03, 03, 02. Its rise
    // is halved with its length, 9 * 5 / 10 = 4.5, and the ribs of the two halves, 1 and 3, add up
    // to the whole arch's 4.
    const Case cases[] = {
        {"", {"04", "03", "02", "01", "01", "01", "01", "01", "02", "03"}, 9.0f, 4},
        {"brokenright:5", {"04", "04", "03", "03", "02"}, 4.5f, 1},  // the rising side
        {"brokenleft:5", {"02", "02", "03", "03", "04"}, 4.5f, 3},  // the falling side
    };
    float col = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        auto* bridge = dynamic_cast<SkeletalBridge*>(Bridge("skeletalbridge", LevelForest, 10, c.props, col));
        ASSERT_NE(bridge, nullptr);
        col += 14;
        EXPECT_FLOAT_EQ(bridge->GetRise(), c.rise);
        const auto& parts = bridge->GetPlacedParts();
        // The loop below reads the expected vertebrae by the same index, so the counts must agree
        // before it starts.
        ASSERT_EQ(parts.size(), c.vertebrae.size());
        size_t ribs = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            engine::CCSprite* vertebra = parts[i].second;
            EXPECT_TRUE(Shows(vertebra, std::string("bridge_vertebra_") + c.vertebrae[i] + ".png")) << i;
            // Anchored at its centre, a vertebra turns about its own middle when it is rotated to
            // follow the arch.
            EXPECT_EQ(vertebra->getAnchorPoint(), engine::CCPoint(0.5f, 0.5f));
            EXPECT_FLOAT_EQ(vertebra->getScaleX(), 1.01f);
            // Every child of a vertebra is counted as a rib, so any other dressing added to a
            // vertebra would upset the expected number.
            for (engine::CCSprite* rib : Children(vertebra)) {
                ++ribs;
                // Anchored at its top left corner, a rib hangs down from the point where it is
                // attached.
                EXPECT_EQ(rib->getAnchorPoint(), engine::CCPoint(0, 1));
            }
        }
        EXPECT_EQ(ribs, c.ribs);
    }
    // The whole arch leans down at its ends and stands upright at the crown.
    auto* whole = dynamic_cast<SkeletalBridge*>(Bridge("skeletalbridge", LevelForest, 10, "", col));
    ASSERT_NE(whole, nullptr);
    // Positive rotation is clockwise in cocos2d, so -4.5 degrees tilts the first vertebra upwards
    // to the right, towards the crown.
    EXPECT_NEAR(whole->GetPlacedParts().front().second->getRotation(), -4.5f, 1e-4);
    // Index 5 has five of the ten one-tile parts before it, so it begins at the middle of the
    // bridge, where the arch is level.
    EXPECT_NEAR(whole->GetPlacedParts()[5].second->getRotation(), 0.0f, 1e-4);
    EXPECT_GT(whole->GetPlacedParts()[5].second->getPositionY(), whole->GetPlacedParts().front().second->getPositionY());
}

TEST_F(BridgesTest, BridgesOfAKindShareTheirRowUntilTheNextLevelsSetUp) {
    ASSERT_NE(Bridge("woodenbridge", LevelForest, 8, "", 2), nullptr);
    // Asserted first, because at() on the next line throws when the kind has no entry.
    ASSERT_EQ(BridgeObstacle::VariantCache().count("Obstacle::WoodenBridge"), 1u);
    // The address is kept, not a copy: a row built again with equal contents could pass a
    // comparison of values, but not one showing that the same entry is still in use.
    const auto* row = &BridgeObstacle::VariantCache().at("Obstacle::WoodenBridge");
    // Placed directly and not through Bridge, whose call to RefreshEnabled would empty the cache
    // before the second bridge could share the row.
    m_level->GetObjectPlacer().Place(std::make_shared<GroundObject>(
        GroundObject::Obstacle, m_origin, engine::CCPoint(0, 0), m_segment,
        GroundObject::Properties{{0, "woodenbridge"}, {18, "{8,1}"}}));
    EXPECT_EQ(&BridgeObstacle::VariantCache().at("Obstacle::WoodenBridge"), row);
    // Stands for the next level's set-up. The entry that row points to goes with the cache, so row
    // must not be read after this.
    ObstacleFactory::Instance()->RefreshEnabled(LevelForest);
    EXPECT_TRUE(BridgeObstacle::VariantCache().empty());
}

}  // namespace
