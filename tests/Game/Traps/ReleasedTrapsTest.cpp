// The traps a trigger lets go: the falling trunk that swings through the trap's place on its ropes,
// and the rolling stone, each met by the hero through the physics world with the pack's art.
#include <cmath>
#include <memory>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Traps/FallingTrunk.h"
#include "Game/Traps/RollingStones.h"
#include "Game/Traps/TrapFixture.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using traptest::Walker;

namespace {

constexpr int kSheetGroup = 40;

class ReleasedTrapsTest : public traptest::TrapFixture {
protected:
    void SetUp() override {
        TrapFixture::SetUp();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        TextureManager::Instance().AddToGroupWithFormat(kSheetGroup, "forest", engine::kCCTexture2DPixelFormat_RGBA4444);
    }
    void TearDown() override {
        TrapFixture::TearDown();
        RunStatistics::Instance().SetImmortal(false);
        FTCPrototypeCache::Clear();
        TextureManager::Instance().ReleaseGroup(kSheetGroup);
        testsupport::UseResourceFiles(m_root, m_paths);
    }
    // A trap as the loader builds one whose object has a trigger point (at (4, 1) m).
    Trap* BuildTriggered(const std::string& name, const std::string& props) {
        Trap* trap = Build(name, props);
        if (trap != nullptr)
            trap->CreateTrigger(ScreenUtils::PhysicsToScreen(engine::CCPoint(4.0f, 1.0f)), engine::CCPoint(0.0f, 0.0f));
        return trap;
    }
    // A static floor along y = 0 (metres).
    std::unique_ptr<PhxEntity> MakeFloor() {
        auto floor = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
        BodyDesc body;
        body.BodyDef().type = b2_staticBody;
        body.AddBox(200.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
        body.CurrentFixture().filter.categoryBits = Collision::Ground;
        body.CurrentFixture().filter.maskBits = Collision::GroundMask;
        body.CurrentFixture().friction = 1.0f;
        floor->CreateBody(body);
        return floor;
    }

    std::string m_root;
    std::vector<std::string> m_paths;
};

b2Vec2 PositionOf(PhxEntity* entity) { return entity->GetBody()->GetPosition(); }

}  // namespace

TEST_F(ReleasedTrapsTest, AFallingTrunkWaitsBesideTheTrapUnseenThenSwingsThroughItAndStrikesOnce) {
    // Where it waits: 30 m to the side it comes from, the bar 30 m above the trap.
    struct Case {
        const char* props;
        float waitX;
        bool visible;
    };
    for (const Case& c : {Case{"", -20.0f, false}, Case{"left", 40.0f, false}, Case{"alwaysvisible", -20.0f, true}}) {
        SCOPED_TRACE(c.props);
        auto* trunk = static_cast<FallingTrunk*>(BuildTriggered("fallingtrunk", c.props));
        ASSERT_NE(trunk, nullptr);
        const float w = ScreenUtils::ScreenToPhysicsVector(trunk->GetLog()->getContentSize()).width;
        EXPECT_NEAR(trunk->GetRopeSpacing(), w * 0.81f, 1e-3f);
        Run(trunk, 30);
        trunk->Update(traptest::kStep);
        EXPECT_NEAR(PositionOf(trunk->GetLogEntity()).x, c.waitX, 1e-3f);
        EXPECT_NEAR(PositionOf(trunk->GetLogEntity()).y, 2.0f, 1e-3f);
        EXPECT_NEAR(PositionOf(trunk->GetAnchorEntity()).y, 32.0f, 1e-3f);
        EXPECT_EQ(trunk->GetLog()->isVisible(), c.visible);
        EXPECT_EQ(trunk->GetRopeSprite(1)->isVisible(), c.visible);
        step();  // the creation's autorelease goes
        Destroy(trunk);
    }

    // The hero on the trigger lets it go; it swings down through the trap's place and strikes him
    // there once, with blood on the log; half a second later the log lets everything through.
    auto* trunk = static_cast<FallingTrunk*>(BuildTriggered("fallingtrunk", ""));
    Walker hero(false, b2Vec2(4.0f, 1.0f));
    host.hero = hero.character;
    Run(trunk, 2);
    ASSERT_TRUE(trunk->IsReleased());
    EXPECT_TRUE(trunk->GetLog()->isVisible());
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    int frames = 0;
    while (!hero.character->lastAttack && frames < 600) {
        Run(trunk, 1);
        ++frames;
    }
    ASSERT_TRUE(hero.character->lastAttack) << "the log is at " << PositionOf(trunk->GetLogEntity()).x;
    EXPECT_FLOAT_EQ(hero.character->lastAttack->knockDown, 0.5f);
    EXPECT_EQ(trunk->GetDamage(), 45);
    EXPECT_GT(std::fabs(trunk->GetLogEntity()->GetBody()->GetLinearVelocity().x), FallingTrunk::kHitSpeed);
    // The zone reaches 0.6 of the log's width either side of it.
    const float reach = 0.6f * ScreenUtils::ScreenToPhysicsVector(trunk->GetLog()->getContentSize()).width + 0.3f;
    EXPECT_NEAR(PositionOf(trunk->GetLogEntity()).x, 10.0f, reach + 0.5f);
    EXPECT_EQ(trunk->GetLog()->getChildrenCount(), 1u);
    Run(trunk, 1);
    b2Fixture* log = trunk->GetLogEntity()->GetBody()->GetFixtureList();
    EXPECT_EQ(log->GetFilterData().maskBits, Collision::Bone);
    Run(trunk, 40);
    EXPECT_EQ(log->GetFilterData().categoryBits, Collision::StoneSensor);
    EXPECT_EQ(log->GetFilterData().maskBits, 0);

    // Never again for him, however often it swings back through.
    hero.character->lastAttack.reset();
    Run(trunk, 400);
    EXPECT_FALSE(hero.character->lastAttack);
    host.hero = nullptr;

    // Removed: its five bodies and its trigger go with it.
    step();
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    Destroy(trunk);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 6);
}

// While it waits, the bar and the strike zone are left where they stand; a trunk moved takes them
// along on its next step, and they stay there.
TEST_F(ReleasedTrapsTest, AWaitingTrunkThatIsMovedTakesItsBarAndStrikeZoneAlong) {
    auto* trunk = static_cast<FallingTrunk*>(BuildTriggered("fallingtrunk", ""));
    ASSERT_NE(trunk, nullptr);
    Run(trunk, 10);
    trunk->Update(traptest::kStep);
    const b2Vec2 bar = PositionOf(trunk->GetAnchorEntity());
    EXPECT_EQ(PositionOf(trunk->GetHitZoneEntity()), PositionOf(trunk->GetLogEntity()));

    const engine::CCPoint from = trunk->getPosition();
    const engine::CCPoint to = from + engine::CCPoint(96.0f, 48.0f);
    const engine::CCPoint moved = ScreenUtils::ScreenToPhysics(to) - ScreenUtils::ScreenToPhysics(from);
    trunk->setPosition(to);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Run(trunk, 1);
        trunk->Update(traptest::kStep);
        EXPECT_NEAR(PositionOf(trunk->GetAnchorEntity()).x, bar.x + moved.x, 1e-3f);
        EXPECT_NEAR(PositionOf(trunk->GetAnchorEntity()).y, bar.y + moved.y, 1e-3f);
        EXPECT_EQ(PositionOf(trunk->GetHitZoneEntity()), PositionOf(trunk->GetLogEntity()));
    }
    EXPECT_FALSE(trunk->IsReleased());
    step();  // the creation's autorelease goes
    Destroy(trunk);
}

TEST_F(ReleasedTrapsTest, ARollingStoneWaitsOffUntilItsTriggerThenRollsItsWayAndRunsTheHeroOverOnce) {
    auto floor = MakeFloor();
    struct Case {
        const char* props;
        float spin;
        bool left;
    };
    for (const Case& c : {Case{"", 16.5f, false}, Case{"follow", 7.0f, false}, Case{"left", 5.5f, true},
                          Case{"left;follow", 5.5f, true}}) {
        SCOPED_TRACE(c.props);
        auto* stone = static_cast<RollingStones*>(BuildTriggered("rollingstone", c.props));
        ASSERT_NE(stone, nullptr);
        EXPECT_FLOAT_EQ(stone->GetSpinSpeed(), c.spin);
        Run(stone, 20);
        EXPECT_FALSE(stone->GetStoneEntity()->GetBody()->IsEnabled());
        EXPECT_FALSE(stone->GetStone()->isVisible());
        EXPECT_NEAR(PositionOf(stone->GetStoneEntity()).x, 10.0f, 1e-4f);
        stone->OnTriggered();
        Run(stone, 5);
        EXPECT_TRUE(stone->GetStone()->isVisible());
        Run(stone, 55);
        const float moved = PositionOf(stone->GetStoneEntity()).x - 10.0f;
        EXPECT_GT(c.left ? -moved : moved, 1.0f);
        step();
        Destroy(stone);
    }

    // The hero ahead of a fast stone: struck once with a strong knock-down, then a trail of at most
    // four overlays, each fainter than the last.
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    auto* stone = static_cast<RollingStones*>(BuildTriggered("rollingstone", ""));
    Walker hero(false, b2Vec2(4.0f, 1.0f));
    host.hero = hero.character;
    Run(stone, 2);
    ASSERT_TRUE(stone->IsRolling());
    hero.MoveTo(b2Vec2(16.0f, 1.0f));
    int frames = 0;
    while (!hero.character->lastAttack && frames < 300) {
        Run(stone, 1);
        ++frames;
    }
    ASSERT_TRUE(hero.character->lastAttack);
    EXPECT_FLOAT_EQ(hero.character->lastAttack->knockDown, 1.8f);
    hero.character->lastAttack.reset();
    for (int i = 0; i < 120; ++i) {
        Run(stone, 1);
        step(traptest::kStep);  // the overlays fade in
    }
    EXPECT_FALSE(hero.character->lastAttack);
    const std::vector<engine::CCSprite*>& trail = stone->GetTrail();
    ASSERT_GE(trail.size(), 2u);
    EXPECT_LE(trail.size(), 4u);
    EXPECT_NEAR(trail[1]->getRotation(), trail[0]->getRotation() - RollingStones::kTrailStepDegrees, 1e-3f);
    EXPECT_EQ(trail[1]->getOpacity(), 245);

    // Past the right edge of the view it is switched off, and back in play once the camera comes.
    host.cameraX = ScreenUtils::PhysicsToScreen(engine::CCPoint(PositionOf(stone->GetStoneEntity()).x, 0.0f)).x -
                   ScreenUtils::GetScreenSize().width - 200.0f;
    Run(stone, 1);
    EXPECT_FALSE(stone->GetStone()->isVisible());
    EXPECT_FLOAT_EQ(stone->GetSpinSpeed(), 0.0f);
    host.cameraX += 400.0f;
    Run(stone, 1);
    EXPECT_TRUE(stone->GetStone()->isVisible());
    host.hero = nullptr;

    // Two stones that meet both slow down to a stop.
    auto* first = static_cast<RollingStones*>(BuildTriggered("rollingstone", "follow"));
    auto* second = static_cast<RollingStones*>(BuildTriggered("rollingstone", "left"));
    second->GetStoneEntity()->GetBody()->SetTransform(b2Vec2(16.0f, 1.0f), 0.0f);
    first->OnTriggered();
    second->OnTriggered();
    host.cameraX = 0.0f;
    for (int i = 0; i < 300; ++i) {
        first->Update(traptest::kStep);
        second->Update(traptest::kStep);
        PhysicsWorld::Step(traptest::kStep, 8, 8);
    }
    EXPECT_FLOAT_EQ(first->GetSpinSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(second->GetSpinSpeed(), 0.0f);

    // Removed: its two bodies and its trigger go with it.
    step();
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    Destroy(stone);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 3);
    scene->removeChild(layer, false);
}
