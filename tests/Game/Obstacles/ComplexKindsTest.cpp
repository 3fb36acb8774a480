// The obstacles assembled from parts — houses, bench, cage, carriages, stone circle, flowerpot and
// broken tree — placed by the level on the fixture's forest segment: the parts each lays over its
// place, its one box with the hero's sensors, the rules that shape each kind's picture, the zones
// that choose between the two houses, and the places too small for a kind. A kind of the test's own
// shows how the layout dresses parts: decorations pushed back inside the outline, drawn on their
// part or behind all parts by their colour, and hanging things on ropes that swing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/ObstacleContext.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Obstacles/BrokenHouse.h"
#include "Game/Obstacles/Cage.h"
#include "Game/Obstacles/ComplexObstacle.h"
#include "Game/Obstacles/SimpleBrokenHouse.h"
#include "Game/Utils/ScreenUtils.h"
#include "ObstacleLevelTest.h"

using namespace game;
using namespace obstacletest;

namespace {

int CountShowing(const ComplexObstacle* obstacle, const std::set<std::string>& frames) {
    int count = 0;
    const auto visit = [&](engine::CCSprite* s) {
        for (const std::string& frame : frames) count += Shows(s, frame) ? 1 : 0;
    };
    Walk(obstacle->GetFrontContainer(), visit);
    Walk(obstacle->GetBackContainer(), visit);
    return count;
}

std::vector<int> Keys(const ComplexObstacle* obstacle) {
    std::vector<int> keys;
    for (const auto& [key, sprite] : obstacle->GetPlacedParts()) keys.push_back(key);
    return keys;
}

// A two-cell row whose parts carry the decorations a test gives them.
class DressedRow : public ComplexObstacle {
public:
    DressedRow(std::unique_ptr<ObstacleContext>& context, LayoutVariant variant)
        : ComplexObstacle(context), m_variant(std::move(variant)) {}
    bool init() override {
        if (!CCNode::init()) return false;
        AddVariants({m_variant});
        const engine::CCSize covered = BuildLayout(GetContext().size);
        CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
        return true;
    }

private:
    LayoutVariant m_variant;
};

class ComplexKindsTest : public ObstacleLevelTest {
protected:
    ComplexObstacle* Complex(const char* name, const char* size, bool fixed = true, float col = 2) {
        GroundObject::Properties props{{0, name}, {18, size}};
        if (fixed) props.emplace(5, "fixed");
        return dynamic_cast<ComplexObstacle*>(Place(props, col));
    }
    void TearDown() override {
        ObstacleFactory::Instance()->RefreshEnabled(LevelForest);
        ObstacleLevelTest::TearDown();
    }
    // The row, of the place (tiles; 2 x 1 unless given), built on the segment at the column.
    DressedRow* Row(const ComplexObstacle::LayoutVariant& variant, float col, engine::CCSize place = engine::CCSize(2, 1),
                    bool fixed = true) {
        auto context = std::make_unique<ObstacleContext>(place, LevelForest, fixed, false, "",
                                                         m_segment->GetTileLayer(), engine::CCPoint(col * kTile, 3 * kTile), false);
        context->segment = m_segment;
        context->world = m_level->GetObstacleWorld();
        auto* row = new DressedRow(context, variant);
        if (!row->init()) {
            delete row;
            return nullptr;
        }
        row->autorelease();
        row->setPosition(engine::CCPoint(col * kTile, 3 * kTile));
        return row;
    }
    // A variant of two one-tile cells, the left (key 7) and the right (key 8).
    static ComplexObstacle::LayoutVariant TwoCells() {
        ComplexObstacle::LayoutVariant variant(engine::CCSize(2, 1), engine::CCSize(0, 0), false, false);
        for (int key : {ComplexObstacle::kBottomLeft, ComplexObstacle::kBottomRight}) {
            ComplexObstacle::Part part(key, engine::CCSize(1, 1));
            part.AddOption("cage_corner_01.png");
            variant.parts[key] = part;
        }
        return variant;
    }
};

TEST_F(ComplexKindsTest, EveryKindLaysItsPartsOverItsPlaceOnOneBoxWithTheHerosSensors) {
    struct Case {
        const char* name;
        const char* size;        // of the placed object, tiles
        std::vector<int> keys;   // of the parts drawn, in the order laid
        float left, w, h;        // the box: from the origin, and its size (tiles)
    };
    const std::vector<int> cageRow{7, 4, 8};
    const std::vector<int> cageSide{2, 0, 3};
    std::vector<int> tallCage = cageRow;
    for (int i = 0; i < 4; ++i) tallCage.insert(tallCage.end(), cageSide.begin(), cageSide.end());
    tallCage.insert(tallCage.end(), {5, 1, 6});
    const Case cases[] = {
        {"bench", "{3,2}", {7, 4, 8}, 0, 3, 2},
        {"bench", "{5,4}", {7, 4, 4, 4, 8}, 0, 5, 2},        // always two tiles high
        {"flowerpot", "{7,2}", {7, 4, 4, 4, 8}, 1, 5, 2},    // the rounded ends overhang the box
        {"flowerpot", "{4,2}", {7, 8}, 1, 2, 2},
        {"brokentree", "{6,5}", {7, 8, 5, 1, 1, 6}, 0, 6, 3},  // the gap between the roots stays open
        {"carriage", "{4,3}", {7, 8}, 0, 3, 3},               // the pole's column is left out
        {"carriage", "{7,5}", {7, 4, 4, 4, 8}, 0, 6, 3},      // one row, however high the place
        {"cavecarriage", "{9,5}", {7, 8}, 0, 4, 3},
        {"cage", "{2,2}", {7, 8, 5, 6}, 0, 2, 2},
        {"cage", "{3,6}", tallCage, 0, 3, 6},
        {"stonehenge", "{12,5}", {7, 8, 5, 1, 6}, 0, 12, 5},   // the gap between the columns is empty
        {"stonehenge", "{20,5}", {7, 8, 5, 1, 1, 6}, 0, 18, 5},
        {"stonehenge", "{4,5}", {7, 8, 5, 6}, 0, 6, 5},        // the smallest circle, wider than its place
        {"house", "{10,5}", {7, 4, 4, 4, 4, 8}, 0, 11, 5},
        {"house", "{12,5}", {7, 4, 4, 4, 4, 4, 8}, 0, 13, 5},
    };
    float col = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.size);
        ComplexObstacle* obstacle = Complex(c.name, c.size, true, col);
        ASSERT_NE(obstacle, nullptr);
        col += 20;
        EXPECT_EQ(obstacle->GetName(), "GameObject");
        EXPECT_EQ(Keys(obstacle), c.keys);

        const engine::CCPoint p = ScreenUtils::ScreenToPhysics(obstacle->getPosition());
        const b2AABB box = Box(obstacle->GetCollisionBody());
        EXPECT_NEAR(box.lowerBound.x, p.x + c.left * kTileMetres, 1e-4);
        EXPECT_NEAR(box.lowerBound.y, p.y, 1e-4);
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, c.w * kTileMetres, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, c.h * kTileMetres, 1e-4);
        // The climb sensor at the top of the left face, tall above three tiles; the slide reset before it.
        ASSERT_NE(obstacle->GetClimbSensor(), nullptr);
        EXPECT_EQ(obstacle->HasTallClimbSensor(), c.h > 3);
        const b2AABB climb = Box(obstacle->GetClimbSensor());
        EXPECT_LT(climb.lowerBound.x, box.lowerBound.x);
        EXPECT_GT(climb.upperBound.x, box.lowerBound.x);
        EXPECT_NEAR(climb.upperBound.y, box.upperBound.y - 0.05f, 0.02f);
        const b2AABB slide = Box(obstacle->GetSlideResetSensor());
        EXPECT_NEAR((slide.lowerBound.x + slide.upperBound.x) / 2, box.lowerBound.x - 1.0f, 1e-3);
    }
}

TEST_F(ComplexKindsTest, EachKindDressesItsPartsItsOwnWay) {
    // The broken tree's roots reach a little into the ground; its trunk does not.
    ComplexObstacle* tree = Complex("brokentree", "{8,3}");
    ASSERT_NE(tree, nullptr);
    for (const auto& [key, sprite] : tree->GetPlacedParts()) {
        const bool root = key == ComplexObstacle::kBottomLeft || key == ComplexObstacle::kBottomRight;
        EXPECT_FLOAT_EQ(sprite->getScaleY(), root ? 1.1f : 1.0f) << key;
        EXPECT_FLOAT_EQ(sprite->getPositionY(), root ? -1.0f : kTile) << key;
    }
    // The mining truck's right half is a picture facing the other way from its part.
    for (int i = 0; i < 6; ++i) {
        ComplexObstacle* truck = Complex("cavecarriage", "{4,3}", true, 14 + 6 * i);
        ASSERT_NE(truck, nullptr);
        engine::CCSprite* half = truck->GetPlacedParts().back().second;
        const std::vector<engine::CCSprite*> pictures = Children(half);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NE(pictures[0]->isFlipX(), half->isFlipX());
    }
    // The stone circle's lintel carries its second half and a column standing on the ground.
    ComplexObstacle* ruin = Complex("stonehenge", "{12,5}", true, 60);
    ASSERT_NE(ruin, nullptr);
    engine::CCSprite* lintel = ruin->GetPlacedParts()[3].second;
    ASSERT_EQ(ruin->GetPlacedParts()[3].first, ComplexObstacle::kTop);
    bool column = false;
    for (engine::CCSprite* child : Children(lintel))
        if (Shows(child, "stone_column_01.png")) {
            column = true;
            EXPECT_FLOAT_EQ(child->getPositionY(), -4 * kTile);  // from the lintel's foot to the ground
            EXPECT_GE(child->getPositionX(), 1.3f * kTile);
            EXPECT_LE(child->getPositionX(), 1.7f * kTile);
        }
    EXPECT_TRUE(column);
}

TEST_F(ComplexKindsTest, AHouseHasNoDoorFirstAtMostTwoDoorsAndAGapAfterEverySolidPiece) {
    const std::set<std::string> doors = {"broken_house_door_01.png", "broken_house_door_02.png", "broken_house_door_03.png"};
    int withDoors = 0;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        ComplexObstacle* house = Complex("house", "{10,5}", true, 2 + 12 * (i % 6));
        ASSERT_NE(house, nullptr);
        int doorCount = 0;
        bool lastSolid = false;
        int column = 1;
        for (const auto& [key, sprite] : house->GetPlacedParts()) {
            if (key != ComplexObstacle::kBottom) continue;
            bool door = false;
            for (const std::string& frame : doors) door = door || Shows(sprite, frame);
            if (column == 1) {
                EXPECT_FALSE(door);
            }
            doorCount += door ? 1 : 0;
            const bool solid = !Shows(sprite, "transparent.png");
            EXPECT_FALSE(solid && lastSolid) << "column " << column;
            // A gap shows the dark inside of the house.
            bool dark = false;
            for (engine::CCSprite* child : Children(sprite)) dark = dark || Shows(child, "tile_base.png");
            EXPECT_EQ(dark, !solid) << "column " << column;
            lastSolid = solid;
            column += 2;
        }
        EXPECT_LE(doorCount, 2);
        withDoors += doorCount > 0 ? 1 : 0;
        // Trusses over the left half only: the wall pieces at columns 1, 3 and 5 of a house of 10,
        // two each; those over the first carry three planks.
        EXPECT_EQ(CountShowing(house, {"broken_house_truss.png", "broken_house_truss_broken.png"}), 6);
        int planks = 0;
        const auto visit = [&](engine::CCSprite* truss) {
            if (!Shows(truss, "broken_house_truss.png") && !Shows(truss, "broken_house_truss_broken.png")) return;
            for (engine::CCSprite* plank : Children(truss)) {
                ++planks;
                EXPECT_LT(plank->getPositionY(), 0.0f);  // a floor inside the house, under its roof
            }
        };
        Walk(house->GetFrontContainer(), visit);
        Walk(house->GetBackContainer(), visit);
        EXPECT_EQ(planks, 6);
    }
    EXPECT_GT(withDoors, 0);
}

TEST_F(ComplexKindsTest, TheSimpleHouseMakesEverySecondPieceABareWall) {
    ObstacleFactory::Instance()->RefreshEnabled(LevelCave);
    const std::set<std::string> doors = {"broken_house_dors_01.png", "broken_house_dors_02.png"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ComplexObstacle* house = Complex("simplehouse", "{10,5}", true, 2 + 12 * (i % 6));
        ASSERT_NE(dynamic_cast<SimpleBrokenHouse*>(house), nullptr);
        std::vector<engine::CCSprite*> walls;
        for (const auto& [key, sprite] : house->GetPlacedParts())
            if (key == ComplexObstacle::kBottom) walls.push_back(sprite);
        ASSERT_EQ(walls.size(), 4u);  // columns 1, 3, 5 and 7
        EXPECT_TRUE(Shows(walls[1], "broken_house_wall_04.png"));
        EXPECT_TRUE(Shows(walls[3], "broken_house_wall_04.png"));
        for (const std::string& door : doors) EXPECT_FALSE(Shows(walls[0], door));
        EXPECT_TRUE(Shows(house->GetPlacedParts().back().second, "broken_house_wall_end.png"));
    }
}

TEST_F(ComplexKindsTest, TheZoneChoosesTheHouse) {
    struct Case {
        int zone;
        std::set<int> houses;  // enabled under "house"
    };
    const Case cases[] = {{LevelCity, {BrokenHouse::kKindId}},
                          {LevelForest, {BrokenHouse::kKindId}},
                          {LevelCave, {SimpleBrokenHouse::kKindId}},
                          {LevelSwamp, {BrokenHouse::kKindId, SimpleBrokenHouse::kKindId}}};
    const ObstacleFactory* factory = ObstacleFactory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ObstacleFactory::Instance()->RefreshEnabled(c.zone);
        std::set<int> enabled;
        for (int id : factory->IdsForName("house"))
            if (factory->IsEnabled(id)) enabled.insert(id);
        EXPECT_EQ(enabled, c.houses);
    }
    // In the forest no kind answers to "simplehouse": nothing is placed, and the name is no mistake.
    ObstacleFactory::Instance()->RefreshEnabled(LevelForest);
    m_platform->reports.clear();
    EXPECT_EQ(Complex("simplehouse", "{10,5}"), nullptr);
    EXPECT_TRUE(m_platform->reports.empty());
}

TEST_F(ComplexKindsTest, CagesOfALevelShareOneLayoutMadeForItsZone) {
    ObstacleFactory::Instance()->RefreshEnabled(LevelForest);
    ASSERT_NE(Complex("cage", "{3,3}"), nullptr);
    ASSERT_NE(Complex("cage", "{4,3}", true, 10), nullptr);
    ASSERT_EQ(Cage::Variants().size(), 1u);
    const auto wheel = [] { return Cage::Variants().front().parts.at(ComplexObstacle::kBottom).groups.at(0).candidates.at(0); };
    EXPECT_TRUE(wheel().randomFlipX);
    EXPECT_FLOAT_EQ(wheel().rotationMax, 10.0f);

    // The next level's set-up lets its first cage make the layout again; in a cave the wheels stand.
    ObstacleFactory::Instance()->RefreshEnabled(LevelCave);
    EXPECT_TRUE(Cage::Variants().empty());
    auto context = std::make_unique<ObstacleContext>(engine::CCSize(3, 3), LevelCave, true, false, "",
                                                     m_segment->GetTileLayer(), engine::CCPoint(20 * kTile, 3 * kTile), false);
    context->segment = m_segment;
    ASSERT_NE(ObstacleFactory::Instance()->CreateById(Cage::kKindId, context), nullptr);
    ASSERT_EQ(Cage::Variants().size(), 1u);
    EXPECT_FALSE(wheel().randomFlipX);
    EXPECT_FLOAT_EQ(wheel().rotationMax, 0.0f);

    // A cage free to choose its size stays within its place, on a box of the size it took.
    for (int i = 0; i < 8; ++i) {
        ComplexObstacle* cage = Complex("cage", "{5,4}", false, 26 + 6 * i);
        ASSERT_NE(cage, nullptr);
        const b2AABB box = Box(cage->GetCollisionBody());
        const float w = (box.upperBound.x - box.lowerBound.x) / kTileMetres;
        const float h = (box.upperBound.y - box.lowerBound.y) / kTileMetres;
        EXPECT_GE(w, 2 - 1e-3);
        EXPECT_LE(w, 5 + 1e-3);
        EXPECT_GE(h, 2 - 1e-3);
        EXPECT_LE(h, 4 + 1e-3);
        EXPECT_EQ(cage->GetPlacedParts().size(), static_cast<size_t>(std::lround(w) * std::lround(h)));
    }
}

TEST_F(ComplexKindsTest, DecorationsStayInsideTheOutlineAndTheirColourChoosesWhereTheyAreDrawn) {
    const float netWidth = engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("spider_net_01.png")
                               ->getOriginalSize().width;
    ComplexObstacle::LayoutVariant variant = TwoCells();
    // On the right cell a web that would stick out 5 points past the row's right end and 3 below it.
    ComplexObstacle::Part& right = variant.parts[ComplexObstacle::kBottomRight];
    const float stickingOut = 2 * kTile + 5 - netWidth / 2 - kTile;  // from the cell's left edge
    right.AddDecor(ComplexObstacle::DecorDesc("spider_net_01.png", false, false, true, false).At(stickingOut, -3));
    // On the left cell: a grey torso, drawn behind every part, and a black one, drawn on its cell.
    ComplexObstacle::Part& left = variant.parts[ComplexObstacle::kBottomLeft];
    left.AddGroup(100).candidates.push_back(
        ComplexObstacle::DecorDesc("decor_torso_05.png", false, false, false, false).At(4, 2).Colour({150, 150, 150}));
    left.AddGroup(100).candidates.push_back(
        ComplexObstacle::DecorDesc("decor_torso_05.png", false, false, false, false).At(6, 1).Colour({0, 0, 0}));

    DressedRow* row = Row(variant, 8);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetPlacedParts().size(), 2u);
    engine::CCSprite* leftCell = row->GetPlacedParts()[0].second;
    engine::CCSprite* rightCell = row->GetPlacedParts()[1].second;
    const std::vector<engine::CCSprite*> webs = Children(rightCell);
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_FLOAT_EQ(webs[0]->getPositionX(), stickingOut - 5);  // pushed back 5 points
    EXPECT_FLOAT_EQ(webs[0]->getPositionY(), 0.0f);             // and 3 up

    const std::vector<engine::CCSprite*> behind = Children(row->GetBackContainer());
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0]->getColor().r, 150);
    // Placed by its cell's place; the back container stands at the obstacle's place on the segment.
    EXPECT_FLOAT_EQ(behind[0]->getPositionX(), leftCell->getPositionX() + 4);
    EXPECT_FLOAT_EQ(behind[0]->getPositionY(), leftCell->getPositionY() + 2);
    EXPECT_EQ(row->GetBackContainer()->getPosition(), engine::CCPoint(8 * kTile, 3 * kTile));
    const std::vector<engine::CCSprite*> onCell = Children(leftCell);
    ASSERT_EQ(onCell.size(), 1u);
    EXPECT_EQ(onCell[0]->getColor().r, 0);
    EXPECT_FLOAT_EQ(onCell[0]->getPositionX(), 6.0f);
}

TEST_F(ComplexKindsTest, AHangingThingHangsUnderItsPartsTopOnItsRopeAndSwings) {
    ComplexObstacle::LayoutVariant variant = TwoCells();
    variant.parts[ComplexObstacle::kBottomLeft].AddDecor(
        ComplexObstacle::DecorDesc("decor_hook_01.png", false, false, false, false).At(10, 0).Colour({0, 0, 0}).Rope(15, 20, 20));
    DressedRow* row = Row(variant, 8);
    ASSERT_NE(row, nullptr);
    engine::CCSprite* cell = row->GetPlacedParts()[0].second;
    const std::vector<engine::CCSprite*> hanging = Children(cell);
    ASSERT_EQ(hanging.size(), 1u);
    engine::CCSprite* hook = hanging[0];
    const engine::CCSize size = hook->getContentSize();
    // Its point of suspension is on the cell's top edge, 20 points of rope above the hook's top.
    EXPECT_FLOAT_EQ(hook->getPositionY(), cell->getContentSize().height);
    EXPECT_FLOAT_EQ(hook->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(hook->getAnchorPoint().y, 20 / size.height + 1);
    const std::vector<engine::CCSprite*> ropes = Children(hook);
    ASSERT_EQ(ropes.size(), 1u);
    EXPECT_TRUE(Shows(ropes[0], "decor_rope.png"));
    EXPECT_FLOAT_EQ(ropes[0]->getScaleY() * ropes[0]->getContentSize().height, 15.0f + 20.0f);
    EXPECT_FLOAT_EQ(ropes[0]->getPositionY(), size.height - 15);
    // It swings to and fro, within three degrees.
    float lowest = hook->getRotation(), highest = lowest;
    for (int i = 0; i < 300; ++i) {
        step();
        lowest = std::min(lowest, hook->getRotation());
        highest = std::max(highest, hook->getRotation());
    }
    EXPECT_GE(lowest, -3.0f - 1e-3f);
    EXPECT_LE(highest, 3.0f + 1e-3f);
    EXPECT_GT(highest - lowest, 1.0f);

    // Without the obstacles' decorations, the cell stands bare.
    GraphicsSwitches::Instance()[ComplexObstacle::kDecorSwitch] = false;
    DressedRow* bare = Row(variant, 14);
    GraphicsSwitches::Instance().erase(ComplexObstacle::kDecorSwitch);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(Children(bare->GetPlacedParts()[0].second).empty());
}

TEST_F(ComplexKindsTest, APlaceThatMayShrinkTakesEachSideFromTheVariantsMinimumUpToThePlace) {
    // A row of one-tile cells, at least 6 wide, on a place 8 wide that may shrink.
    ComplexObstacle::LayoutVariant variant(engine::CCSize(6, 1), engine::CCSize(0, 0), false, false);
    for (int key : {ComplexObstacle::kBottomLeft, ComplexObstacle::kBottom, ComplexObstacle::kBottomRight}) {
        ComplexObstacle::Part part(key, engine::CCSize(1, 1));
        part.AddOption("cage_corner_01.png");
        variant.parts[key] = part;
    }
    std::set<int> widths;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        DressedRow* row = Row(variant, 2, engine::CCSize(8, 1), false);
        ASSERT_NE(row, nullptr);
        const int width = row->GetLaidOutWidth();
        widths.insert(width);
        EXPECT_EQ(row->GetPlacedParts().size(), static_cast<size_t>(width));
        const b2AABB box = Box(row->GetCollisionBody());
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, width * kTileMetres, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, kTileMetres, 1e-4);
    }
    EXPECT_EQ(widths, (std::set<int>{6, 7, 8}));
    // A fixed place keeps its size.
    DressedRow* fixed = Row(variant, 2, engine::CCSize(8, 1), true);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetLaidOutWidth(), 8);
}

TEST_F(ComplexKindsTest, ADecorationsPlaceIsDrawnAcrossFirstThenUp) {
    // A seeded run lays the same picture whatever compiled it: x takes the first draw, y the next.
    Random::Seed(11);
    const float x = Random::Float(0, 40);
    const float y = Random::Float(0, 30);
    Random::Seed(11);
    ComplexObstacle::LayoutVariant variant = TwoCells();
    variant.parts[ComplexObstacle::kBottomLeft].AddDecor(
        ComplexObstacle::DecorDesc("decor_torso_05.png", false, false, false, false).Between(0, 0, 40, 30));
    DressedRow* row = Row(variant, 8);
    ASSERT_NE(row, nullptr);
    const std::vector<engine::CCSprite*> onCell = Children(row->GetPlacedParts()[0].second);
    ASSERT_EQ(onCell.size(), 1u);
    EXPECT_FLOAT_EQ(onCell[0]->getPositionX(), x);
    EXPECT_FLOAT_EQ(onCell[0]->getPositionY(), y);
}

TEST_F(ComplexKindsTest, APlaceTooSmallForTheKindIsReportedAndLeftOut) {
    const char* const cases[][2] = {{"bench", "{2,2}"},     {"flowerpot", "{3,2}"}, {"brokentree", "{5,3}"},
                                    {"carriage", "{3,3}"},  {"cage", "{1,1}"},      {"house", "{9,5}"},
                                    {"gallows", "{5,5}"}};
    for (const auto& [name, size] : cases) {
        SCOPED_TRACE(name);
        m_platform->reports.clear();
        EXPECT_EQ(Complex(name, size), nullptr);
        ASSERT_EQ(m_platform->reports.size(), 1u);
        EXPECT_NE(m_platform->reports[0].reason.find("too small"), std::string::npos);
        // The report names the object and its segment's file.
        EXPECT_NE(m_platform->reports[0].context.find(std::string("\"") + name + "\""), std::string::npos);
        EXPECT_NE(m_platform->reports[0].context.find(".tmx"), std::string::npos);
    }
}

}  // namespace
