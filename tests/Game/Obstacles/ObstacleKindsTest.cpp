// Every obstacle kind built from its placement on the fixture ground of a running forest level,
// with the forest's own pictures: the kind the name gives, its picture, its box where the characters
// run on it, the hero's climb and slide-reset sensors where they belong, and nothing left in the
// world once its segment is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/DecorationFactory.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Scene/LevelObjectPlacer.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Obstacles/Barrel.h"
#include "Game/Obstacles/Boulder.h"
#include "Game/Obstacles/DragonHead.h"
#include "Game/Obstacles/ComplexObstacle.h"
#include "Game/Obstacles/EndTotem.h"
#include "Game/Obstacles/Gallows.h"
#include "Game/Obstacles/SmallBoulder.h"
#include "Game/Obstacles/StaticObstacle.h"
#include "Game/Obstacles/Statue.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/SurvivalLevelFixture.h"
#include "ObstacleLevelTest.h"

using namespace game;

namespace {

using namespace obstacletest;

// Places obstacles by name on the current forest segment and inspects the sprites, physics boxes,
// sensors and registry entries that result. The inherited Place helper returns an obstacle only
// when the registry grew by exactly one, so a null result stands for a refused placement. Columns
// are spaced out where several obstacles must stand side by side. The release test compares the
// segment with its state before anything was placed, and the last test queries the factories
// without placing anything.
class ObstacleKindsTest : public ObstacleLevelTest {};

TEST_F(ObstacleKindsTest, StaticKindsShowTheirPictureOnABoxOfTheirSizeWithTheHerosSensors) {
    struct Case {
        const char* name;
        const char* frame;
        float w, h;  // tiles
        bool tall;   // the tall climb sensor
    };
    // The footprint decides the sensor: kinds 4 or 5 tiles high have the tall one, those 2 or 3
    // high the short one.
    const Case cases[] = {
        {"static", "stone_01.png", 4, 4, true},          {"boulder", "stone_01.png", 4, 4, true},
        {"smallboulder", "stone_02.png", 2, 2, false},   {"statue", "obs_statue_01.png", 3, 5, true},
        {"barrel", "barrel_01.png", 2, 3, false},        {"dragonhead", "bridge_dragon_skull.png", 4, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size the object gives does not change the kind's.
        Obstacle* obstacle = Place({{0, c.name}, {18, "{7,1}"}});
        ASSERT_NE(obstacle, nullptr);
        EXPECT_NE(dynamic_cast<StaticObstacle*>(obstacle), nullptr);
        EXPECT_EQ(obstacle->GetName(), "GameObject");
        engine::CCSprite* sprite = obstacle->GetSprite();
        // Shows answers false for a null sprite, so this check can stand before the null
        // assertion; the lines after it dereference the sprite.
        EXPECT_TRUE(Shows(sprite, c.frame));
        ASSERT_NE(sprite, nullptr);
        // The sprite is not a direct child of the tile layer: one node lies between them.
        EXPECT_EQ(sprite->getParent()->getParent(), static_cast<engine::CCNode*>(m_segment->GetTileLayer()));
        // Centred over the footprint, standing on the origin line (segment coordinates).
        EXPECT_FLOAT_EQ(sprite->getPositionX(), 10 * kTile + c.w * kTile / 2);
        // Place defaults to column 10 and row 3. A barrel 2 tiles wide is thus centred at x = 360
        // + 36 = 396, and its picture's lower edge lies at y = 108.
        EXPECT_FLOAT_EQ(sprite->getPositionY(), 3 * kTile + sprite->getContentSize().height / 2);

        // The obstacle's position is the lower left corner of its box once converted to metres.
        const engine::CCPoint p = ScreenUtils::ScreenToPhysics(obstacle->getPosition());
        const b2AABB box = Box(obstacle->GetCollisionBody());
        EXPECT_NEAR(box.lowerBound.x, p.x, 1e-4);
        EXPECT_NEAR(box.lowerBound.y, p.y, 1e-4);
        // A tile is 36 / 32 = 1.125 m, so the 3 by 5 statue needs a box of 3.375 by 5.625 m. The
        // tight tolerance holds because Box takes off the shape's skin.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, c.w * kTileMetres, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, c.h * kTileMetres, 1e-4);
        // The collision body must be listed under its segment in the level's ground, since that
        // list is what RemoveCollisions clears by segment.
        const auto& ground = m_level->GetGround().GetBySegment().at(m_segment);
        bool inGround = false;
        for (const auto& entity : ground) inGround = inGround || entity.get() == obstacle->GetCollisionBody();
        EXPECT_TRUE(inGround);

        // The climb sensor straddles the top of the left face, its top 0.05 m below the box's.
        ASSERT_NE(obstacle->GetClimbSensor(), nullptr);
        EXPECT_EQ(obstacle->HasTallClimbSensor(), c.tall);
        const b2AABB climb = Box(obstacle->GetClimbSensor());
        const float climbWidth = climb.upperBound.x - climb.lowerBound.x;
        // The tall sensor is the narrower one: 0.2 tile is 0.225 m, against 0.3 tile or 0.3375 m
        // for the short one.
        EXPECT_NEAR(climbWidth, (c.tall ? 0.2f : 0.3f) * kTileMetres, 1e-3);
        EXPECT_LT(climb.lowerBound.x, box.lowerBound.x);
        EXPECT_GT(climb.upperBound.x, box.lowerBound.x);
        EXPECT_NEAR(climb.upperBound.y, box.upperBound.y - 0.05f, 0.02f);
        // The slide reset one metre before the face, on the ground.
        const b2AABB slide = Box(obstacle->GetSlideResetSensor());
        ASSERT_NE(obstacle->GetSlideResetSensor(), nullptr);
        EXPECT_NEAR((slide.lowerBound.x + slide.upperBound.x) / 2, box.lowerBound.x - 1.0f, 1e-3);
        EXPECT_NEAR(slide.lowerBound.y, p.y, 0.02f);
    }
}

// Mirroring applies to the picture alone: the climb sensor must still reach out past the left
// face, the side it has on an unmirrored obstacle.
TEST_F(ObstacleKindsTest, AMirroredStaticObstacleKeepsItsSensorsAndNoTriggersMeansOnlyTheBox) {
    Obstacle* mirrored = Place({{0, "barrel"}, {12, ""}});
    ASSERT_NE(mirrored, nullptr);
    EXPECT_TRUE(mirrored->GetSprite()->isFlipX());
    EXPECT_FALSE(mirrored->IsFlipped());  // the node is not mirrored
    const b2AABB box = Box(mirrored->GetCollisionBody());
    EXPECT_LT(Box(mirrored->GetClimbSensor()).lowerBound.x, box.lowerBound.x);

    // Column 20 keeps this boulder clear of the barrel at the default column 10.
    Obstacle* bare = Place({{0, "boulder"}, {10, "none"}}, 20);
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare->GetCollisionBody(), nullptr);
    EXPECT_EQ(bare->GetClimbSensor(), nullptr);
    EXPECT_EQ(bare->GetSlideResetSensor(), nullptr);
}

TEST_F(ObstacleKindsTest, ReleasedWithTheirSegmentTheyLeaveNothingBehind) {
    // Counts the direct children of each batch node in the segment's tile layer. getChildren can
    // be null for a node that has had no child, which counts as zero.
    const auto batched = [this] {
        size_t count = 0;
        for (const auto& [depth, batch] : m_segment->GetTileLayer()->GetBatchNodes())
            count += batch->getChildren() != nullptr ? batch->getChildren()->count() : 0;
        return count;
    };
    // The segment may have sprites of its own, so the end is compared with this number and not
    // with zero.
    const size_t sprites = batched();
    // These pointers serve only for comparing addresses. The bodies are destroyed before the final
    // loop, so they must not be dereferenced there.
    std::vector<const b2Body*> bodies;
    std::vector<engine::CCNode*> pictures;  // retained here to see where they went
    int made = 0;
    // The complex kinds with a place they fill.
    const std::vector<std::pair<const char*, const char*>> kinds = {
        {"static", ""},        {"boulder", ""},      {"smallboulder", ""}, {"statue", ""},
        {"barrel", ""},        {"dragonhead", ""},   {"endtotem", ""},     {"stonebridge", "{4,1}"},
        {"woodenbridge", "{4,1}"}, {"skeletalbridge", "{4,1}"}, {"gallows", "{6,5}"}, {"house", "{10,5}"},
        {"bench", "{4,2}"},    {"cage", "{3,3}"},    {"carriage", "{5,3}"}, {"stonehenge", "{6,5}"},
        {"flowerpot", "{4,2}"}, {"brokentree", "{6,3}"}, {"cavecarriage", "{4,3}"}};
    for (const auto& [name, size] : kinds) {
        // Obstacles start 11 tiles apart, at columns 4, 15, 26 and so on, which leaves a tile free
        // even after the 10-tile house.
        Obstacle* obstacle = Place({{0, name}, {5, "fixed"}, {18, size}}, 4.0f + 11.0f * made);
        // A refused kind does not stop the loop; it shows up afterwards as a count below 19.
        if (obstacle == nullptr) continue;
        ++made;
        for (const PhxEntity* entity : {obstacle->GetCollisionBody(), obstacle->GetClimbSensor(), obstacle->GetSlideResetSensor()})
            if (entity != nullptr && entity->GetBody() != nullptr) bodies.push_back(entity->GetBody());
        // The totem keeps a sensor outside the three common entities, and pictures of its own, so
        // both are collected separately. Pictures that are null are left out.
        if (auto* totem = dynamic_cast<EndTotem*>(obstacle)) {
            ASSERT_NE(totem->GetSensor(), nullptr);
            bodies.push_back(totem->GetSensor()->GetBody());
            for (engine::CCNode* node : {static_cast<engine::CCNode*>(totem->GetHead()),
                                         static_cast<engine::CCNode*>(totem->GetColumn()),
                                         static_cast<engine::CCNode*>(totem->GetParticles(0)),
                                         static_cast<engine::CCNode*>(totem->GetParticles(1))})
                if (node != nullptr) pictures.push_back(node);
        }
        if (auto* complex = dynamic_cast<ComplexObstacle*>(obstacle)) pictures.push_back(complex->GetBackContainer());
        pictures.push_back(obstacle->GetSprite());
    }
    EXPECT_EQ(made, 19);
    // Eighteen kinds count three bodies each, for collision, climb and slide reset, and the totem
    // adds its one sensor: 55 in all.
    EXPECT_EQ(bodies.size(), 18u * 3u + 1u);
    EXPECT_GT(batched(), sprites);
    // Each node must have a parent now, or the null parent expected later would prove nothing. The
    // retain keeps the node alive past the release, so that its parent can still be read.
    for (engine::CCNode* node : pictures) {
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->getParent(), nullptr);
        node->retain();
    }

    // Two calls are needed: one releases the segment's objects, the other the collision bodies
    // that the ground list holds for it.
    m_level->GetGroundObjects().ReleaseSegment(m_segment);
    m_level->GetGround().RemoveCollisions(m_segment);
    step();  // the autorelease pool lets go
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(batched(), sprites);
    for (engine::CCNode* node : pictures) {
        // The parent is read before the test's own reference is given up, as that may be the last
        // one and destroy the node.
        EXPECT_EQ(node->getParent(), nullptr);
        node->release();
    }
    // Walks the physics world's linked list of bodies and compares each address with those noted
    // before the release.
    for (const b2Body* left = PhysicsWorld::World()->GetBodyList(); left != nullptr; left = left->GetNext())
        for (const b2Body* body : bodies) EXPECT_NE(left, body) << "a body of an obstacle is still in the world";
}

// With the size fixed, a place must suit one of the forms: 6 and 10 tiles take the wide posts, 4
// the single post, and 5 is refused. The wider place also takes more parts, 9 instead of 7.
TEST_F(ObstacleKindsTest, GallowsTakeTheWidePostsTheSinglePostOrNothingByTheirPlace) {
    struct Case {
        const char* size;
        float w, h;         // covered, tiles
        size_t parts;       // part sprites placed
        bool beamEnd;       // the single post's beam end
    };
    const Case cases[] = {{"{6,5}", 6, 5, 7, false}, {"{10,5}", 10, 5, 9, false}, {"{4,5}", 4, 5, 4, true},
                          {"{5,5}", 0, 0, 0, false}};
    float col = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto* gallows = dynamic_cast<Gallows*>(Place({{0, "gallows"}, {5, "fixed"}, {18, c.size}}, col));
        // The column moves on before the refused case can skip the rest. Steps of 12 leave two
        // tiles free after the 10-tile gallows.
        col += 12;
        if (c.w == 0) {  // too small a place: left out
            EXPECT_EQ(gallows, nullptr);
            continue;
        }
        ASSERT_NE(gallows, nullptr);
        EXPECT_EQ(gallows->GetPlacedParts().size(), c.parts);
        bool end = false;
        // The parts come as a keyed collection, so the beam end is searched for by its picture and
        // not by a key.
        for (const auto& [key, sprite] : gallows->GetPlacedParts()) end = end || Shows(sprite, "gallows_up_end.png");
        EXPECT_EQ(end, c.beamEnd);
        const b2AABB box = Box(gallows->GetCollisionBody());
        // For the first case this is 6 * 1.125 = 6.75 m.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, c.w * kTileMetres, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, c.h * kTileMetres, 1e-4);
        EXPECT_TRUE(gallows->HasTallClimbSensor());
        // The parts hang in the front container, on the segment's layer at depth 0.
        EXPECT_EQ(gallows->GetSprite()->getParent()->getParent(), static_cast<engine::CCNode*>(m_segment->GetTileLayer()));
    }
}

TEST_F(ObstacleKindsTest, WithoutDecorationsTheGallowsKeepsItsWoodOnly) {
    // The switch map is shared by the whole process. The entry is erased right after the placement
    // and before the first ASSERT, because a failed ASSERT leaves the test at once and the switch
    // would stay off for later tests.
    GraphicsSwitches::Instance()[ComplexObstacle::kDecorSwitch] = false;
    auto* gallows = dynamic_cast<Gallows*>(Place({{0, "gallows"}, {5, "fixed"}, {18, "{8,5}"}}));
    GraphicsSwitches::Instance().erase(ComplexObstacle::kDecorSwitch);
    ASSERT_NE(gallows, nullptr);
    // Decorations could hang on the wooden parts or in the back container, so both must be without
    // children.
    for (const auto& [key, sprite] : gallows->GetPlacedParts())
        EXPECT_EQ(sprite->getChildren() != nullptr ? sprite->getChildren()->count() : 0u, 0u) << key;
    EXPECT_EQ(gallows->GetBackContainer()->getChildren() != nullptr ? gallows->GetBackContainer()->getChildren()->count() : 0u, 0u);
}

TEST_F(ObstacleKindsTest, EveryKindIsInTheFactoryUnderItsNames) {
    // Every name the level data may give, with the kinds it stands for.
    using Ids = std::vector<int>;
    // A name may stand for several kinds: "house" covers 7 and 20, "simplehouse" only 20, and
    // "bridge" gathers five. The ids are listed in ascending order because the found ones are
    // sorted before the comparison.
    const std::vector<std::pair<const char*, Ids>> obstacles = {
        {"static", {1}},         {"boulder", {2}},          {"smallboulder", {3}},  {"statue", {4}},
        {"barrel", {5}},         {"dragonhead", {6}},       {"brokenhouse", {7, 20}}, {"house", {7, 20}},
        {"simplehouse", {20}},   {"bench", {8}},            {"cage", {9}},          {"gallows", {10}},
        {"carriage", {11}},      {"stonehenge", {12}},      {"flowerpot", {13}},    {"brokentree", {14}},
        {"skeletalbridge", {16}}, {"woodenbridge", {17}},   {"steelbridge", {18}},  {"endtotem", {19}},
        {"stonebridge", {21}},   {"cavecarriage", {22}},    {"swampwoodenbridge", {23}},
        {"bridge", {16, 17, 18, 21, 23}}};
    const ObstacleFactory* factory = ObstacleFactory::Instance();
    for (const auto& [name, ids] : obstacles) {
        Ids found = factory->IdsForName(name);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, ids) << name;
    }
    // Ids 1 to 23 are taken except 15, which must stay unregistered.
    for (int id = 1; id <= 23; ++id) EXPECT_EQ(factory->IsRegistered(id), id != 15) << id;
    // The decorations: the worker and the hung worker.
    const std::vector<std::pair<const char*, Ids>> decorations = {
        {"worker", {0}}, {"goblinworker", {0}}, {"hungworker", {1}}, {"hunggoblinworker", {1}}};
    // Decorations have a factory and numbering of their own, starting at 0. Each name has a single
    // id here, so no sorting is needed.
    for (const auto& [name, ids] : decorations) EXPECT_EQ(DecorationFactory::Instance()->IdsForName(name), ids) << name;
}

}  // namespace
