// The traps on arms of construction pieces (the saws, the blades and the smasher): the arm pool they
// share, and each kind met by the hero and an enemy through the physics world, with the pack's art
// and the level's trap outlines.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/LevelFramework/LevelKindHooks.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Traps/LevelShapes.h"
#include "Game/Traps/MovingSaw.h"
#include "Game/Traps/RotatingBlades.h"
#include "Game/Traps/RotatingSaw.h"
#include "Game/Traps/RotatingTrap.h"
#include "Game/Traps/Saw.h"
#include "Game/Traps/Smasher.h"
#include "Game/Traps/TrapFixture.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using traptest::Walker;

namespace {

constexpr int kSheetGroup = 40;

class RotatingTrapsTest : public traptest::TrapFixture {
protected:
    void SetUp() override {
        TrapFixture::SetUp();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        TextureManager::Instance().AddToGroupWithFormat(kSheetGroup, "forest", engine::kCCTexture2DPixelFormat_RGBA4444);
        ElementContainer* shapes = LevelShapes::Instance();
        if (!shapes->IsInited()) {
            shapes->SetInited();
            SvgLoader::Load("level.svg", *shapes);
        }
        RotatingTrap::ClearSpritePool();
    }
    void TearDown() override {
        TrapFixture::TearDown();
        RotatingTrap::ClearSpritePool();
        RunStatistics::Instance().SetImmortal(false);
        FTCPrototypeCache::Clear();
        TextureManager::Instance().ReleaseGroup(kSheetGroup);
        testsupport::UseResourceFiles(m_root, m_paths);
    }

    std::string m_root;
    std::vector<std::string> m_paths;
};

}  // namespace

TEST_F(RotatingTrapsTest, AnArmComesFromTheLengthAndWaitsInThePoolForTheNextTrapOfItsLength) {
    struct Case {
        const char* props;
        int length;
    };
    for (const Case& c : {Case{"", 0}, Case{"length:0", 0}, Case{"length:-2", 0}, Case{"length:abc", 0},
                          Case{"length:3", 3}}) {
        auto* saw = static_cast<RotatingTrap*>(Build("saw", c.props));
        ASSERT_NE(saw, nullptr) << c.props;
        EXPECT_EQ(saw->GetLength(), c.length) << c.props;
        ASSERT_EQ(saw->GetArm() != nullptr, c.length > 0) << c.props;
        if (saw->GetArm() != nullptr) {
            EXPECT_EQ(saw->GetArm()->middlePieces.size(), 3u);
            EXPECT_EQ(saw->GetArm()->construction->getPosition(), engine::CCPoint(36.0f, 72.0f));
        }
        saw->SetFlippedY(true);
        saw->SetArmed(false);
        saw->Update(traptest::kStep);
        host.Drop(saw);
    }
    EXPECT_EQ(RotatingTrap::GetPooledArmCount(3), 1u);
    EXPECT_FALSE(static_cast<RotatingTrap*>(Build("saw"))->HasRandomInitialRotation());
    EXPECT_TRUE(static_cast<RotatingTrap*>(Build("saw", "randominitrotation"))->HasRandomInitialRotation());

    // First in, first out; a flipped trap's arm comes back upright; another length builds its own.
    RotatingTrap::ClearSpritePool();
    auto* a = static_cast<RotatingTrap*>(Build("saw", "length:3"));
    auto* b = static_cast<RotatingTrap*>(Build("saw", "length:3"));
    Chain* first = a->GetArm();
    Chain* second = b->GetArm();
    a->SetFlippedY(true);
    EXPECT_FLOAT_EQ(first->construction->getRotation(), 180.0f);
    host.Drop(a);
    host.Drop(b);
    EXPECT_EQ(RotatingTrap::GetPooledArmCount(3), 2u);
    auto* two = static_cast<RotatingTrap*>(Build("saw", "length:2"));
    EXPECT_EQ(two->GetArm()->middlePieces.size(), 2u);
    EXPECT_EQ(RotatingTrap::GetPooledArmCount(3), 2u);
    auto* c = static_cast<RotatingTrap*>(Build("saw", "length:3"));
    auto* d = static_cast<RotatingTrap*>(Build("saw", "length:3"));
    EXPECT_EQ(c->GetArm(), first);
    EXPECT_EQ(d->GetArm(), second);
    EXPECT_FLOAT_EQ(first->construction->getRotation(), 0.0f);
    EXPECT_EQ(first->construction->getParent() != nullptr, true);

    // Disarmed, the arm stands still; armed again it goes on.
    c->SetArmed(false);
    EXPECT_TRUE(first->construction->GetState().paused);
    c->SetArmed(true);
    EXPECT_FALSE(first->construction->GetState().paused);

    // Leaving the level empties the pool.
    host.Drop(c);
    EXPECT_EQ(RotatingTrap::GetPooledArmCount(3), 1u);
    LevelKindHookRegistry::RunLeave();
    EXPECT_EQ(RotatingTrap::GetPooledArmCount(3), 0u);
}

TEST_F(RotatingTrapsTest, ASawCutsEachCharacterOnceUntilItsHitIsForgottenAndBleedsOnTheBlade) {
    auto* saw = static_cast<Saw*>(Build("saw", "", 3));
    ASSERT_NE(saw, nullptr);
    ASSERT_NE(saw->GetOutlineEntity(), nullptr);
    EXPECT_FALSE(saw->GetOutlineEntity()->IsActive());
    EXPECT_EQ(saw->GetSawSprite()->getPosition(), engine::CCPoint(36.0f, 72.0f));
    Walker hero(false, b2Vec2(10.0f, 2.0f));
    Walker enemy(true, b2Vec2(10.0f, 2.0f));
    host.hero = hero.character;
    Run(saw, 2);
    ASSERT_TRUE(hero.character->lastAttack);
    ASSERT_TRUE(enemy.character->lastAttack);
    EXPECT_EQ(saw->GetDamage(), 40);
    EXPECT_FLOAT_EQ(hero.character->lastAttack->knockDown, 0.5f);
    EXPECT_FLOAT_EQ(hero.character->lastAttack->point.y, 30.0f);
    EXPECT_EQ(hero.character->lastAttack->attacker, static_cast<IAttacker*>(saw));

    // The outline turns with the blade for half a second after the hit, then rests.
    Run(saw, 10);
    EXPECT_TRUE(saw->GetOutlineEntity()->IsActive());
    EXPECT_NEAR(saw->GetOutlineEntity()->GetBody()->GetAngularVelocity(), 2.0943952f, 1e-4f);
    Run(saw, 25);
    EXPECT_FALSE(saw->GetOutlineEntity()->IsActive());

    // Blood: the first decal on the grid of the blade, each further one a step back.
    const std::vector<engine::CCSprite*> decals = saw->GetDecals();
    ASSERT_GE(decals.size(), 2u);
    const float firstAngle = decals[0]->getRotation();
    EXPECT_NEAR(std::remainder(firstAngle, Saw::kDecalGridDegrees), 0.0f, 1e-3f);
    EXPECT_NEAR(decals[1]->getRotation(), firstAngle - Saw::kDecalStepDegrees, 1e-3f);
    EXPECT_LE(decals.size(), 4u);

    // Touching again within 3.5 s of the hit does nothing; a new touch after it hits again.
    hero.character->lastAttack.reset();
    hero.MoveTo(b2Vec2(30.0f, 2.0f));
    Run(saw, 2);
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Run(saw, 2);
    EXPECT_FALSE(hero.character->lastAttack);
    hero.MoveTo(b2Vec2(30.0f, 2.0f));
    Run(saw, static_cast<int>(3.5f / traptest::kStep));
    EXPECT_TRUE(saw->GetHitList().empty());
    RunStatistics::Instance().SetImmortal(true);
    const size_t decalsBefore = saw->GetDecals().size();
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Run(saw, 30);
    EXPECT_TRUE(hero.character->lastAttack);  // the hero decides what a blow does while immortal
    EXPECT_EQ(saw->GetDecals().size(), decalsBefore);  // but the blade stays clean
    host.hero = nullptr;

    // Removed with its segment: the arm goes to the pool, its two bodies go with the object.
    step();  // the creation's autorelease goes
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    Destroy(saw);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 2);
}

TEST_F(RotatingTrapsTest, ADisarmedSawNeitherTurnsNorCutsAndThePauseKeepsWhatTheTriggerSet) {
    auto* off = static_cast<Saw*>(Build("saw", "off"));
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    scene->addChild(off);
    director()->runWithScene(scene);
    step();
    Walker enemy(true, b2Vec2(10.0f, 2.0f));
    Run(off, 3);
    EXPECT_FALSE(off->IsArmed());
    EXPECT_FALSE(off->GetSensorEntity()->IsActive());
    EXPECT_FALSE(enemy.character->lastAttack);
    const float still = off->GetSawSprite()->getRotation();
    step(0.3f);
    EXPECT_FLOAT_EQ(off->GetSawSprite()->getRotation(), still);

    // A pause leaves a disarmed saw disarmed; an armed one stops and runs on after it.
    off->OnPause(true);
    off->OnResume(true);
    EXPECT_FALSE(off->IsArmed());
    off->SetArmed(true);
    step();  // an action's first tick only starts it
    const float resumed = off->GetSawSprite()->getRotation();
    step(0.375f);
    EXPECT_NEAR(off->GetSawSprite()->getRotation(), resumed - 90.0f, 1.0f);  // counter-clockwise
    off->OnPause(true);
    EXPECT_FALSE(off->IsArmed());
    off->OnResume(true);
    EXPECT_TRUE(off->IsArmed());
    Run(off, 2);
    EXPECT_TRUE(enemy.character->lastAttack);

    // Flipped: mirrored, turning clockwise.
    auto* flipped = static_cast<Saw*>(Build("saw"));
    scene->addChild(flipped);
    flipped->SetFlippedY(true);
    EXPECT_TRUE(flipped->GetSawSprite()->isFlipX());
    step();
    const float start = flipped->GetSawSprite()->getRotation();
    step(0.375f);
    EXPECT_NEAR(flipped->GetSawSprite()->getRotation(), start + 90.0f, 1.0f);
    scene->removeChild(layer, false);
}

TEST_F(RotatingTrapsTest, ARotatingSawCirclesItsPivotAtTheSpeedOfItsLevelAndCutsWhereItIs) {
    struct Case {
        const char* props;
        int level;
        bool counterClockwise;
        float speed;
    };
    for (const Case& c : {Case{"", 0, false, 1.5f}, Case{"ccw", 10, true, 2.0f}, Case{"ccw", 30, true, 2.5f}}) {
        SCOPED_TRACE(c.props);
        auto* saw = static_cast<RotatingSaw*>(Build("rotatingsaw", c.props, c.level));
        ASSERT_NE(saw, nullptr);
        EXPECT_EQ(saw->IsCounterClockwise(), c.counterClockwise);
        EXPECT_FLOAT_EQ(saw->GetOrbitSpeed(), c.speed);
        EXPECT_DOUBLE_EQ(saw->GetAngle(), 0.0);
        ASSERT_NE(saw->GetStartPiece(), nullptr);
        saw->Update(traptest::kStep);
        // Straight above the pivot on the first step, then on around it.
        EXPECT_NEAR(saw->GetSawSprite()->getPositionX(), 36.0f, 1e-3f);
        EXPECT_NEAR(saw->GetSawSprite()->getPositionY(), 72.0f + 83.0f, 1e-3f);
        EXPECT_NEAR(saw->GetAngle(), (c.counterClockwise ? -1.0 : 1.0) * c.speed * traptest::kStep, 1e-5);
        for (int i = 0; i < 30; ++i) saw->Update(traptest::kStep);
        const double a = saw->GetAngle() - (c.counterClockwise ? -1.0 : 1.0) * c.speed * traptest::kStep;
        EXPECT_NEAR(saw->GetSawSprite()->getPositionX(), 36.0f + 83.0f * std::sin(a), 1e-2f);
        EXPECT_NEAR(saw->GetStartPiece()->getRotation(), a * 180.0 / 3.14159265358979, 1e-2);
        const b2Vec2 sensor = saw->GetSensorEntity()->GetBody()->GetPosition();
        const engine::CCPoint blade = ScreenUtils::ScreenToPhysics(
            saw->getPosition() + saw->GetSawSprite()->getPosition() - engine::CCPoint(36.0f, 72.0f));
        EXPECT_NEAR(sensor.x, blade.x, 1e-3f);
        EXPECT_NEAR(sensor.y, blade.y, 1e-3f);
    }

    // The saw cuts where it has gone, not at its pivot; disarmed it stays put.
    auto* saw = static_cast<RotatingSaw*>(Build("rotatingsaw"));
    for (int i = 0; i < 20; ++i) saw->Update(traptest::kStep);
    const b2Vec2 at = saw->GetSensorEntity()->GetBody()->GetPosition();
    Walker pivot(true, b2Vec2(10.0f, 2.0f - 0.5f));
    Walker onBlade(true, at);
    Run(saw, 2);
    EXPECT_TRUE(onBlade.character->lastAttack);
    EXPECT_FALSE(pivot.character->lastAttack);
    saw->SetArmed(false);
    const double still = saw->GetAngle();
    Run(saw, 5);
    EXPECT_DOUBLE_EQ(saw->GetAngle(), still);
    EXPECT_TRUE(saw->GetStartPiece()->GetState().paused);

    // "randomrotation" draws the direction per trap, whatever "ccw" says.
    int counterClockwise = 0;
    for (int i = 0; i < 40; ++i)
        counterClockwise += static_cast<RotatingSaw*>(Build("rotatingsaw", "ccw;randomrotation"))->IsCounterClockwise();
    EXPECT_GT(counterClockwise, 5);
    EXPECT_LT(counterClockwise, 35);
}

TEST_F(RotatingTrapsTest, AMovingSawSwingsTwoThirdsOfItsWidthAndBackEveryTwoSeconds) {
    auto* saw = static_cast<MovingSaw*>(Build("movingsaw", "length:2", 3, engine::CCSize(3, 1)));
    ASSERT_NE(saw, nullptr);
    EXPECT_FLOAT_EQ(saw->GetSwingAmplitude(), 108.0f);  // three 36-point tiles
    float farthest = 0.0f, nearest = 1e9f;
    for (int i = 0; i < static_cast<int>(2.0f / traptest::kStep); ++i) {
        saw->Update(traptest::kStep);
        const float x = saw->GetSawSprite()->getPositionX() - 36.0f;
        farthest = std::max(farthest, x);
        nearest = std::min(nearest, x);
        EXPECT_EQ(saw->GetArm()->construction->getPosition(), saw->GetSawSprite()->getPosition());
        const b2Vec2 sensor = saw->GetSensorEntity()->GetBody()->GetPosition();
        EXPECT_NEAR(sensor.x, ScreenUtils::ScreenToPhysics(saw->getPosition() + engine::CCPoint(x, 0.0f)).x, 1e-3f);
    }
    EXPECT_NEAR(farthest, 72.0f, 0.1f);
    EXPECT_NEAR(nearest, 0.0f, 0.1f);
    EXPECT_NEAR(saw->GetSwingPhase(), 2.0f, 0.05f);  // out and back

    // Disarmed it stops where it is and goes on from there.
    saw->SetArmed(false);
    const float phase = saw->GetSwingPhase();
    const float x = saw->GetSawSprite()->getPositionX();
    Run(saw, 10);
    EXPECT_FLOAT_EQ(saw->GetSwingPhase(), phase);
    EXPECT_FLOAT_EQ(saw->GetSawSprite()->getPositionX(), x);
    saw->SetArmed(true);
    Run(saw, 1);
    EXPECT_NEAR(saw->GetSwingPhase(), phase + traptest::kStep, 1e-5f);

    // No width: it stays where it is and cuts as a plain saw.
    auto* narrow = static_cast<MovingSaw*>(Build("movingsaw", "", 3, engine::CCSize(0, 1)));
    Walker enemy(true, b2Vec2(10.0f, 2.0f));
    Run(narrow, 30);
    EXPECT_FLOAT_EQ(narrow->GetSawSprite()->getPositionX(), 36.0f);
    EXPECT_TRUE(enemy.character->lastAttack);
}

TEST_F(RotatingTrapsTest, RotatingBladesTurnFasterWithTheLevelStrikeOnceAndBleedOnTheOtherBlade) {
    struct Case {
        int level;
        float period;
    };
    for (const Case& c : {Case{0, 2.5f}, Case{4, 2.2f}, Case{8, 1.9f}, Case{20, 1.9f}}) {
        auto* blades = static_cast<RotatingBlades*>(Build("rotatingblades", "", c.level));
        ASSERT_NE(blades, nullptr);
        EXPECT_FLOAT_EQ(blades->GetTurnPeriod(), c.period) << c.level;
        EXPECT_FLOAT_EQ(blades->GetAngularSpeed(), 6.2831855f / c.period) << c.level;
        EXPECT_FLOAT_EQ(blades->GetBlade(0)->getRotation(), 180.0f);
        EXPECT_FLOAT_EQ(blades->GetBlade(1)->getRotation(), 0.0f);
    }
    auto* offset = static_cast<RotatingBlades*>(Build("rotatingblades", "randominitrotation"));
    const float turned = offset->GetBlade(1)->getRotation();
    EXPECT_NEAR(offset->GetBlade(0)->getRotation(), 180.0f + turned, 1e-3f);  // still half a turn apart

    auto* blades = static_cast<RotatingBlades*>(Build("rotatingblades", "", 3));
    ASSERT_NE(blades->GetTriggerEntity(0), nullptr);
    ASSERT_NE(blades->GetBladeEntity(1), nullptr);
    Walker hero(false, b2Vec2(10.0f, 2.0f));
    host.hero = hero.character;
    Run(blades, 2);
    ASSERT_TRUE(hero.character->lastAttack);
    EXPECT_EQ(blades->GetDamage(), 40);
    EXPECT_FLOAT_EQ(hero.character->lastAttack->knockDown, 2.0f);
    EXPECT_NE(blades->GetBlood(0)->isVisible(), blades->GetBlood(1)->isVisible());  // one blade bleeds
    Run(blades, 10);
    EXPECT_TRUE(blades->GetBladeEntity(0)->IsActive());
    EXPECT_NEAR(blades->GetBladeEntity(1)->GetBody()->GetAngularVelocity(), blades->GetAngularSpeed(), 1e-4f);
    Run(blades, 25);
    EXPECT_FALSE(blades->GetBladeEntity(0)->IsActive());
    EXPECT_FALSE(blades->GetBladeEntity(1)->IsActive());

    // Within 4.5 s of the hit a new touch does nothing; after it, it strikes again.
    hero.character->lastAttack.reset();
    hero.MoveTo(b2Vec2(40.0f, 2.0f));
    Run(blades, 2);
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Run(blades, 2);
    EXPECT_FALSE(hero.character->lastAttack);
    hero.MoveTo(b2Vec2(40.0f, 2.0f));
    Run(blades, static_cast<int>(4.5f / traptest::kStep));
    EXPECT_TRUE(blades->GetHitList().empty());
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Run(blades, 2);
    EXPECT_TRUE(hero.character->lastAttack);

    // Disarmed: no strike, the triggers off; a pause neither arms it nor is kept.
    auto* off = static_cast<RotatingBlades*>(Build("rotatingblades", "off"));
    off->SetArmed(false);
    Walker enemy(true, b2Vec2(10.0f, 2.0f));
    Run(off, 3);
    EXPECT_FALSE(off->GetTriggerEntity(0)->IsActive());
    EXPECT_FALSE(enemy.character->lastAttack && enemy.character->lastAttack->attacker == off);
    off->OnPause(true);
    off->OnResume(true);
    EXPECT_FALSE(off->IsArmed());
    host.hero = nullptr;

    // Removed: its four bodies go with it.
    step();
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    Destroy(off);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 4);
}

namespace {

// A ragdoll bone of the character: only the bodies that swat ragdolls meet it.
std::unique_ptr<PhxEntity> MakeBone(CharacterBase* owner, const b2Vec2& at) {
    auto bone = std::make_unique<PhxEntity>(PhxKindBone, owner);
    BodyDesc body;
    body.BodyDef().type = b2_dynamicBody;
    body.BodyDef().position = at;
    body.BodyDef().gravityScale = 0.0f;
    body.AddBox(0.2f, 0.2f, b2Vec2(0.0f, 0.0f), 0.0f);
    body.CurrentFixture().filter.categoryBits = Collision::Bone;
    body.CurrentFixture().filter.maskBits = 0xFFFF;
    bone->CreateBody(body);
    return bone;
}

}  // namespace

TEST_F(RotatingTrapsTest, ASmasherRisesSlowlyDropsFastShakesTheCameraAndStartsWhereItsSegmentSays) {
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    auto* smasher = static_cast<Smasher*>(Build("smasher"));
    ASSERT_NE(smasher, nullptr);
    scene->addChild(smasher);
    EXPECT_EQ(smasher->GetDamage(), 45);
    ASSERT_NE(smasher->GetArm(0), nullptr);
    ASSERT_NE(smasher->GetArm(1), nullptr);
    EXPECT_EQ(smasher->GetArm(0)->middlePieces.size(), 3u);
    EXPECT_EQ(smasher->GetArm(1)->construction->getPosition(), engine::CCPoint(56.0f, 152.0f));
    EXPECT_EQ(smasher->GetRam()->getPosition(), engine::CCPoint(36.0f, 72.0f));
    EXPECT_FALSE(smasher->GetRamEntity()->IsActive());

    step();  // an action's first tick only starts it
    for (int i = 0; i < 60; ++i) step(1.0f / 60);
    const float halfWay = smasher->GetRam()->getPositionY() - 72.0f;
    EXPECT_GT(halfWay, 40.0f);
    EXPECT_TRUE(smasher->IsRising());
    float top = 0.0f;
    int frames = 0;
    for (; frames < 70 && smasher->IsRising(); ++frames) {
        top = smasher->GetRam()->getPositionY() - 72.0f;
        step(1.0f / 60);
    }
    EXPECT_NEAR(frames, 61, 1);  // two seconds in all
    EXPECT_NEAR(halfWay, top / 2.0f, top * 0.05f);  // the sine rise is half-way at half the time
    EXPECT_EQ(host.shakes, 0);
    for (int i = 0; i < 20; ++i) step(1.0f / 60);
    EXPECT_TRUE(smasher->IsRising());
    EXPECT_EQ(host.shakes, 1);
    EXPECT_NEAR(smasher->GetRam()->getPositionY(), 72.0f, 2.0f);

    // Where the segment starts it: at the top about to drop, half-way up, anywhere on the rise.
    struct Case {
        const char* value;
        float from, to;  // share of the way up
        bool rising;
    };
    for (const Case& c : {Case{"up", 0.99f, 1.01f, false}, Case{"mup", 0.45f, 0.55f, true},
                          Case{"random", 0.0f, 1.01f, true}, Case{"down", 0.0f, 0.0f, true}}) {
        SCOPED_TRACE(c.value);
        auto* placed = static_cast<Smasher*>(Build("smasher"));
        placed->SetSegmentProperty(c.value);
        const float share = (placed->GetRam()->getPositionY() - 72.0f) / top;
        EXPECT_GE(share, c.from - 1e-3f);
        EXPECT_LE(share, c.to + 1e-3f);
        if (std::string(c.value) != "random") {
            EXPECT_EQ(placed->IsRising(), c.rising);
        }
    }

    // Removed: its two arms wait in the smashers' own place in the pool for the next smasher.
    Chain* left = smasher->GetArm(0);
    host.Drop(smasher);
    EXPECT_EQ(RotatingTrap::GetPooledArmCount(Smasher::kArmKey), 2u);
    auto* next = static_cast<Smasher*>(Build("smasher"));
    EXPECT_EQ(next->GetArm(0), left);
    EXPECT_EQ(left->construction->getParent() != nullptr, true);
    scene->removeChild(layer, false);
}

TEST_F(RotatingTrapsTest, ASmasherStrikesOnceWaitsAtTheTopForItsVictimAndLeavesOnePrintOfTheFaceThatHit) {
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    auto* smasher = static_cast<Smasher*>(Build("smasher", "", 3));
    scene->addChild(smasher);
    Walker hero(false, b2Vec2(30.0f, 2.0f));
    host.hero = hero.character;
    step();
    for (int i = 0; i < 18; ++i) step(1.0f / 60);  // 0.3 s up: the ram is still low
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Run(smasher, 2);
    ASSERT_TRUE(hero.character->lastAttack);
    EXPECT_FLOAT_EQ(hero.character->lastAttack->knockDown, 0.5f);
    EXPECT_EQ(hero.character->lastAttack->attacker, static_cast<IAttacker*>(smasher));
    EXPECT_TRUE(smasher->GetRamEntity()->IsActive());  // solid against the ragdoll

    // The crushing face on a bone: one print, and no push while the ram rises.
    auto bone = MakeBone(hero.character, b2Vec2(10.0f, 2.1f));
    Run(smasher, 2);
    EXPECT_TRUE(smasher->IsCrushed());
    EXPECT_EQ(smasher->GetRam()->getChildrenCount(), 1u);
    EXPECT_FALSE(smasher->GetPushVelocity(*hero.character->lastAttack)->y < 0.0f);
    Run(smasher, 2);
    EXPECT_FALSE(smasher->GetRamEntity()->IsActive());  // past 0.05 s a crush lets the body go
    bone->SetActive(false);
    hero.character->lastAttack.reset();

    // Not struck again before 2 s; the ram reaching the top 1.7 s after the hit waits there for the
    // victim.
    hero.MoveTo(b2Vec2(30.0f, 2.0f));
    bool held = false;
    for (int i = 0; i < 125; ++i) {
        smasher->Update(traptest::kStep);
        PhysicsWorld::Step(traptest::kStep, 8, 8);
        step(traptest::kStep);
        held = held || smasher->IsStopped();
    }
    EXPECT_TRUE(held);
    EXPECT_FALSE(smasher->IsRising());
    EXPECT_TRUE(smasher->GetHitList().empty());
    EXPECT_FALSE(smasher->IsStopped());
    EXPECT_FALSE(hero.character->lastAttack);

    // Disarmed it holds where it is; a pause then changes nothing.
    smasher->SetArmed(false);
    const float y = smasher->GetRam()->getPositionY();
    step(0.2f);
    EXPECT_FLOAT_EQ(smasher->GetRam()->getPositionY(), y);
    smasher->OnPause(true);
    smasher->OnResume(true);
    EXPECT_TRUE(smasher->IsStopped());
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Run(smasher, 3);
    EXPECT_FALSE(hero.character->lastAttack);
    host.hero = nullptr;

    // Removed: its bodies go with it.
    scene->removeChild(smasher, true);
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    Destroy(smasher);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 2);
    scene->removeChild(layer, false);
}
