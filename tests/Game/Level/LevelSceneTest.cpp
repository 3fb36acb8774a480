#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Level/Zone/ZoneLevel.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Foundation/Random.h"
#include "Game/Characters/IThreat.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Progress/RunContext.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Shop/ShopScene.h"
#include "Game/UI/PopupWindow.h"
#include "LevelFixture.h"
#include "Support/FakeServiceClients.h"
#include "Support/SurvivalLevelFixture.h"

using namespace game;

namespace {

// A world object that counts its steps and can refuse to leave with its segment. It has step
// work while `work` is set, and it writes itself into `log` at each update.
class CountingObject : public GameObject {
public:
    static CountingObject* create(std::vector<CountingObject*>* log = nullptr) {
        auto* object = new CountingObject();
        object->init();
        object->autorelease();
        object->log = log;
        return object;
    }
    void Update(float) override {
        ++updates;
        if (log != nullptr) log->push_back(this);
        if (onUpdate) onUpdate();
    }
    bool HasStepWork() const override { return work; }
    void SetWork(bool value) {
        work = value;
        StepWorkChanged();
    }
    void OnRemove() override {
        ++removals;
        GameObject::OnRemove();
    }
    bool CanBeRemoved() override { return removable; }
    std::string GetName() const override { return "Test::Counting"; }

    int updates = 0;
    int removals = 0;
    bool removable = true;
    bool work = true;
    std::vector<CountingObject*>* log = nullptr;
    std::function<void()> onUpdate;

private:
    CountingObject() : GameObject(nullptr) {}
};

std::shared_ptr<PhxEntity> GroundBox(float halfWidth, float halfHeight, float x, float y) {
    auto entity = std::make_shared<PhxEntity>(PhxKindGround, nullptr);
    PhxEnvironment description(halfWidth, halfHeight, x, y);
    entity->CreateBody(description);
    return entity;
}

// A threat whose answer the test sets, counting how often it is asked.
class SetThreat final : public IThreat {
public:
    explicit SetThreat(bool strikes) : strikes(strikes) {}
    bool IsThreatTo(CharacterBase&) override {
        ++asked;
        return strikes;
    }
    bool strikes;
    int asked = 0;
};

class LevelSceneTest : public leveltest::SurvivalLevelTest {
protected:
    // The hero is carried `points` to the right in one step (the camera follows him); without a
    // hero the view moves as it would after him.
    void RunHero(float points, LevelBase* level) {
        Character* hero = GameController::Instance().GetHero();
        b2Body* body = hero != nullptr ? hero->GetBody() : nullptr;
        if (body != nullptr) {
            const b2Vec2 at = body->GetPosition();
            PhysicsWorld::SetTransform(body, b2Vec2(at.x + points / 32.f, m_heroY), 0.f);
            PhysicsWorld::SetLinearVelocity(body, b2Vec2(0.f, 0.f));
            hero->setPositionX(hero->getPositionX() + points);
        } else {
            engine::CCNode* camera = level->GetLayers().GetCameraNode();
            camera->setPositionX(camera->getPositionX() + points);
        }
        step();
    }
    float m_heroY = 3.f;  // metres, above the ground of every segment
};

// Every zone of the zone table has its level, registered under the zone's name.
TEST(LevelFactory, EveryZoneHasItsLevel) {
    for (const char* zone : {"city", "forest", "cave", "swamp"}) {
        EXPECT_EQ(LevelFactory::Instance()->IdsForName(zone).size(), 1u) << zone;
    }
}

TEST_F(LevelSceneTest, TheLoadStepBuildsTheLayersAndBoundaryBodies) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(director()->getRunningScene(), level);
    EXPECT_NE(level->GetLayers().GetBackground(), nullptr);
    ASSERT_NE(level->GetLayers().GetGameLayer(), nullptr);
    EXPECT_EQ(level->GetLayers().GetGameLayer()->getParent(), level);
    EXPECT_EQ(level->GetLayers().GetGameLayer()->getZOrder(), LevelLayers::kGameLayerZ);
    ASSERT_NE(level->GetLayers().GetHud(), nullptr);
    EXPECT_EQ(level->GetLayers().GetHud()->getZOrder(), LevelLayers::kHudZ);
    EXPECT_NE(dynamic_cast<SurvivalInGameMenuLayer*>(level->GetMenus().GetInGameMenu()), nullptr);
    EXPECT_EQ(level->GetMenus().GetInGameMenu()->getParent(), nullptr);  // a child only while shown
    EXPECT_NE(level->GetLayers().GetCameraNode(), nullptr);
    EXPECT_NE(level->GetDebugDrawing().GetLayer(), nullptr);
    EXPECT_TRUE(level->IsContinuedRun());

    // Floor 20000 m long with its top at -9.5 m, and the wall left of the start.
    ASSERT_NE(GameController::Instance().GetFloorBody(), nullptr);
    ASSERT_NE(GameController::Instance().GetWallBody(), nullptr);
    EXPECT_EQ(GameController::Instance().GetFloorOrigin(), b2Vec2(5000.f, -10.f));
    EXPECT_EQ(GameController::Instance().GetFloorBody()->GetKind(), PhxKindBoundary);
    EXPECT_EQ(GameController::Instance().GetWallBody()->GetKind(), PhxKindGround);
    EXPECT_EQ(GameController::Instance().GetWallBody()->GetBody()->GetPosition(), b2Vec2(-1.f, 1000.f));

    EXPECT_FALSE(level->IsFirstEntry());
    EXPECT_GE(GameController::Instance().GetBossCountdown().GetChosen(), BossGoblinCarriage);
    EXPECT_LE(GameController::Instance().GetBossCountdown().GetChosen(), BossScorpion);
    EXPECT_FALSE(LevelSegmentStreamer::Instance().GetLiveSegments().empty());
}

TEST_F(LevelSceneTest, TheHeroJoinsTheGameLayerAndTheUpdateList) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    Character* hero = GameController::Instance().GetHero();
    if (hero == nullptr) GTEST_SKIP() << "the hero's character cannot be built yet";
    EXPECT_EQ(hero->getParent(), level->GetLayers().GetGameLayer());
    const std::vector<GameObject*>& listed = level->GetObjectRegistry().GetUpdateList();
    EXPECT_NE(std::find(listed.begin(), listed.end(), hero), listed.end());
    EXPECT_EQ(HeroController::Instance()->GetHero(), hero);
    EXPECT_EQ(HeroController::Instance()->GetCamera(), level->GetLayers().GetCameraNode());
    EXPECT_NE(IRunContext::Instance(), nullptr);
    LevelSession::Instance().LeaveLevel();
    EXPECT_EQ(GameController::Instance().GetHero(), nullptr);
    EXPECT_EQ(HeroController::Instance()->GetHero(), nullptr);
    EXPECT_EQ(IRunContext::Instance(), nullptr);
}

TEST_F(LevelSceneTest, TheHeroIsSizedFromThisLevelsStartSegmentWhenNothingWasBuiltBefore) {
    // A run straight from the command line: no segment of any kind has been built yet.
    TileMap::TileSize = engine::CCSize(0.f, 0.f);
    TileMap::TileSizeInMetres = engine::CCSize(0.f, 0.f);
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    const std::vector<TileMap*>& live = LevelSegmentStreamer::Instance().GetLiveSegments();
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.front()->getPositionX(), 0.f);
    const float tile = 256.f * leveltest::kAssetScale / 32.f;  // metres
    EXPECT_NEAR(TileMap::TileSizeInMetres.width, tile, 1e-4f);
    Character* hero = GameController::Instance().GetHero();
    if (hero == nullptr) GTEST_SKIP() << "the hero's character cannot be built yet";
    ASSERT_NE(hero->GetBody(), nullptr);
    b2AABB box = PhysicsWorld::FixtureBounds(hero->GetBody()->GetFixtureList());
    for (const b2Fixture* f = hero->GetBody()->GetFixtureList(); f != nullptr; f = f->GetNext())
        box.Combine(PhysicsWorld::FixtureBounds(f));
    // His run body is a tile and a half wide and 3.6 tiles high.
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 3.6f * tile, 0.1f * tile);
    EXPECT_GT(box.upperBound.x - box.lowerBound.x, 1.4f * tile);
}

// The run begins at the start segment's restart point, five tiles in, so that the fifth of the
// screen the camera keeps left of the hero shows the segment's ground from the first frame on.
TEST_F(LevelSceneTest, TheRunBeginsAtTheStartSegmentsRestartPointWithGroundAtTheScreensLeftEdge) {
    {
        std::ofstream start(m_bundle.path() / "tilesets" / "release" / "R000.tmx");
        start << R"(<?xml version="1.0" encoding="UTF-8"?>
<map width="20" height="10" tilewidth="256" tileheight="256">
 <properties><property name="firstTile" value="7"/><property name="lastTile" value="7"/></properties>
 <objectgroup name="phx"><object x="0" y="1792" width="5120" height="768"/></objectgroup>
 <objectgroup name="triggers">
  <object x="1280" y="1536" width="256" height="256"><properties><property name="character" value="resetposition"/></properties></object>
 </objectgroup>
</map>
)";
    }
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    Character* hero = GameController::Instance().GetHero();
    if (hero == nullptr) GTEST_SKIP() << "the hero's character cannot be built yet";
    const std::vector<TileMap*>& live = LevelSegmentStreamer::Instance().GetLiveSegments();
    ASSERT_FALSE(live.empty());
    ASSERT_EQ(live.front()->GetName(), "release/R000");
    const float groundFrom = live.front()->getPositionX();
    const float tile = 256.f * leveltest::kAssetScale;  // points

    // Placed there when he is made, body and all (his first step takes the node to the body).
    EXPECT_NEAR(hero->getPositionX(), groundFrom + 5.f * tile, 0.5f);
    ASSERT_NE(hero->GetBody(), nullptr);
    EXPECT_NEAR(hero->GetBody()->GetPosition().x * 32.f, groundFrom + 5.f * tile, 0.5f);

    // Through the start (a second standing, fading in) and his first strides: the camera's x is the
    // level x at the screen's left edge.
    float lowest = level->GetLayers().GetCameraNode()->getPositionX();
    for (int i = 0; i < 150; ++i) {
        step();
        lowest = std::min(lowest, level->GetLayers().GetCameraNode()->getPositionX());
    }
    EXPECT_GE(lowest, groundFrom);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    EXPECT_GT(hero->getPositionX(), groundFrom + 6.f * tile) << "he runs on from there";
}

TEST_F(LevelSceneTest, ThePreRunShopOpensAndTheRunStartsWhenItCloses) {
    ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, 0));
    LevelBase* level = LevelSession::Instance().GetCurrentLevel();
    bool shopSeen = false;
    for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) {
        step();
        shopSeen = shopSeen || director()->getRunningScene() == ShopScene::Instance();
    }
    EXPECT_TRUE(shopSeen);
    EXPECT_EQ(ShopScene::Instance()->GetPage(), ShopScene::kPagePreRun);
    EXPECT_EQ(ShopScene::Instance()->GetMode(), 4);  // run start
    ASSERT_EQ(director()->getRunningScene(), level);
    EXPECT_FALSE(LevelSegmentStreamer::Instance().GetLiveSegments().empty());
    // The shop took the loader's place: no scene is left below the level.
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
}

// An adventure level's run spends one of each start boost owned as it starts after the pre-run
// shop; a survival run spends none.
TEST_F(LevelSceneTest, OnlyAnAdventureRunSpendsTheStartBoosts) {
    struct Case {
        const char* what;
        std::function<void()> start;
        int boostsLeft;
    } cases[] = {
        {"survival", [] { ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, 0)); }, 1},
        {"adventure", [] { ASSERT_EQ(LevelSession::Instance().StartAdventureLevel(0, 0), 0); }, 0},
    };
    Inventory& inventory = Inventory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory.Remove(ProductBoostMagnet, inventory.GetCount(ProductBoostMagnet));
        inventory.Add(ProductBoostMagnet, 1);
        c.start();
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        ASSERT_EQ(director()->getRunningScene(), level);
        EXPECT_EQ(inventory.GetCount(ProductBoostMagnet), c.boostsLeft);
        LevelSession::Instance().LeaveLevel();
        step();
    }
    inventory.Remove(ProductBoostMagnet, inventory.GetCount(ProductBoostMagnet));
}

// The floor keeps 20 m under the running hero: set back under it after being moved away between
// steps, and left where it was while the hero does anything else.
TEST_F(LevelSceneTest, TheFloorFollowsOnlyTheRunningHero) {
    StartLevel();
    GameController& controller = GameController::Instance();
    Character* hero = controller.GetHero();
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 240 && hero->GetCurrentStateId() != CharStateMove; ++i) step();
    ASSERT_EQ(hero->GetCurrentStateId(), CharStateMove);
    b2Body* floor = controller.GetFloorBody()->GetBody();
    b2Body* body = hero->GetBody();
    const float originX = controller.GetFloorOrigin().x;
    for (float shift : {0.f, 0.f, 3.f, 0.f, -2.f}) {
        SCOPED_TRACE(shift);
        if (shift != 0.f) {
            ASSERT_TRUE(PhysicsWorld::SetTransform(floor, floor->GetPosition() + b2Vec2(shift, shift), 0.f));
        }
        controller.Update(1.f / 60.f);
        ASSERT_EQ(hero->GetCurrentStateId(), CharStateMove);
        EXPECT_EQ(floor->GetPosition(), b2Vec2(originX, body->GetPosition().y - GameController::kFloorDepth));
    }
    // Not running: the floor stays put whatever the hero does.
    ASSERT_TRUE(hero->GetStateMachine().ChangeState(CharStateJump));
    const b2Vec2 kept = floor->GetPosition();
    ASSERT_TRUE(PhysicsWorld::SetTransform(body, body->GetPosition() + b2Vec2(0.f, 4.f), 0.f));
    controller.Update(1.f / 60.f);
    EXPECT_EQ(floor->GetPosition(), kept);
}

TEST_F(LevelSceneTest, NothingAdvancesWhilePaused) {
    LevelBase* level = StartLevel();
    CountingObject* object = CountingObject::create();
    level->GetObjectRegistry().AddObject(nullptr, object, 0);
    step();
    const int updates = object->updates;
    EXPECT_GT(updates, 0);
    GameController::Instance().Pause();
    const b2Vec2 floor = GameController::Instance().GetFloorBody()->GetBody()->GetPosition();
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(object->updates, updates);
    EXPECT_EQ(GameController::Instance().GetFloorBody()->GetBody()->GetPosition(), floor);
    GameController::Instance().Resume();
    step();
    EXPECT_EQ(object->updates, updates + 1);
}

TEST_F(LevelSceneTest, RemovalsAreQueuedOnceAndDoneAtTheNextStep) {
    LevelBase* level = StartLevel();
    CountingObject* listed = CountingObject::create();
    CountingObject* stranger = CountingObject::create();
    listed->retain();
    step();  // the autorelease pool lets go
    const unsigned held = listed->retainCount();
    level->GetObjectRegistry().AddObject(nullptr, listed, 0);
    EXPECT_EQ(level->GetObjectRegistry().GetObjectsByType("Test::Counting").size(), 1u);
    level->GetObjectRegistry().RemoveObject(listed);
    level->GetObjectRegistry().RemoveObject(listed);
    level->GetObjectRegistry().RemoveObject(stranger);  // not in the update list
    EXPECT_EQ(level->GetObjectRegistry().GetRemovalQueue().size(), 1u);
    step();
    EXPECT_TRUE(level->GetObjectRegistry().GetRemovalQueue().empty());
    EXPECT_EQ(listed->removals, 1);
    EXPECT_EQ(listed->getParent(), nullptr);
    EXPECT_TRUE(level->GetObjectRegistry().GetObjectsByType("Test::Counting").empty());
    EXPECT_EQ(listed->retainCount(), held);  // the level holds no reference any more
    listed->release();
}

TEST_F(LevelSceneTest, TheStepUpdatesTheObjectsWithWorkInListOrderAndTakesBackThoseThatGetWork) {
    LevelBase* level = StartLevel();
    std::vector<CountingObject*> log;
    CountingObject* a = CountingObject::create(&log);
    CountingObject* b = CountingObject::create(&log);
    CountingObject* c = CountingObject::create(&log);
    b->work = false;
    for (CountingObject* object : {a, b, c}) level->GetObjectRegistry().AddObject(nullptr, object, 0);
    using Order = std::vector<CountingObject*>;
    step();
    EXPECT_EQ(log, (Order{a, c}));
    EXPECT_EQ(level->GetObjectRegistry().GetObjectsByType("Test::Counting").size(), 3u);  // listed all the same
    b->SetWork(true);
    log.clear();
    step();
    EXPECT_EQ(log, (Order{a, b, c}));
    a->SetWork(false);
    log.clear();
    step();
    EXPECT_EQ(log, (Order{b, c}));

    // An object added by an update is updated in the same step, after the others.
    CountingObject* d = CountingObject::create(&log);
    CountingObject* idle = CountingObject::create(&log);
    idle->work = false;
    bool added = false;
    b->onUpdate = [&] {
        if (added) return;
        added = true;
        level->GetObjectRegistry().AddObject(nullptr, d, 0);
        level->GetObjectRegistry().AddObject(nullptr, idle, 0);
    };
    log.clear();
    step();
    EXPECT_EQ(log, (Order{b, c, d}));

    // Removed, it is not updated; added again with work, it is.
    level->GetObjectRegistry().RemoveObject(c);
    c->retain();
    log.clear();
    step();
    EXPECT_EQ(log, (Order{b, d}));
    level->GetObjectRegistry().AddObject(nullptr, c, 0);
    c->release();
    a->SetWork(true);
    log.clear();
    step();
    EXPECT_EQ(log, (Order{a, b, d, c}));
}

TEST_F(LevelSceneTest, ACollectedCrystalIsLeftOutOfTheStepUntilItIsHandedOutAgain) {
    LevelBase* level = StartLevel();
    TileMap* segment = LevelSegmentStreamer::Instance().GetLiveSegments().back();
    const engine::CCPoint start(100.f, 400.f);
    auto place = [&] {
        auto context = std::make_unique<PickableContext>();
        context->layer = segment->GetTileLayer();
        auto* crystal = static_cast<Crystal*>(PickableFactory::Instance()->Create("crystal1", std::move(context)));
        if (crystal == nullptr) return crystal;
        crystal->setPosition(start);
        level->GetObjectRegistry().AddObject(segment, crystal, 0);
        return crystal;
    };
    // Pulled away, a crystal moves only when the level steps it (its first flight step holds it at
    // the start).
    const engine::CCPoint target(300.f, 400.f);
    auto flies = [&](Crystal* crystal) {
        crystal->FlyTo(target);
        step();
        step();
        return crystal->getPositionX() > start.x;
    };
    Crystal* crystal = place();
    ASSERT_NE(crystal, nullptr);
    EXPECT_TRUE(crystal->HasStepWork());
    EXPECT_TRUE(flies(crystal));
    const uint32_t generation = GameObject::GetStepWorkGeneration();
    for (int i = 0; i < 60 && !crystal->IsCollected(); ++i) step();  // the flight ends in the pick-up
    ASSERT_TRUE(crystal->IsCollected());
    EXPECT_NE(GameObject::GetStepWorkGeneration(), generation);
    EXPECT_FALSE(crystal->HasStepWork());
    const std::vector<GameObject*>& listed = level->GetObjectRegistry().GetUpdateList();
    EXPECT_NE(std::find(listed.begin(), listed.end(), crystal), listed.end());  // still waits for its segment

    // Back in its pool and handed out again, it is stepped again.
    crystal->retain();
    level->GetObjectRegistry().RemoveObject(crystal);
    step();
    Crystal* again = nullptr;
    for (int i = 0; i < PickableLoader::kCrystalStock + 1 && again != crystal; ++i) again = place();
    crystal->release();
    ASSERT_EQ(again, crystal);
    EXPECT_TRUE(crystal->HasStepWork());
    EXPECT_TRUE(flies(crystal));
}

TEST_F(LevelSceneTest, TheHerosThreatsAheadAreTheFiledThreatsThatSaySo) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    Character* hero = GameController::Instance().GetHero();
    if (hero == nullptr) GTEST_SKIP() << "the hero's character cannot be built yet";
    ILevelObjectHost* host = ILevelObjectHost::Current();
    ASSERT_EQ(host, &level->GetObjectHost());
    GameController& controller = GameController::Instance();
    SetThreat quiet(false);
    SetThreat striking(true);

    host->AddThreat(&quiet);
    EXPECT_FALSE(controller.HasThreatAhead(hero));
    EXPECT_EQ(quiet.asked, 1);
    host->AddThreat(&striking);
    host->AddThreat(&striking);  // filed once
    EXPECT_EQ(level->GetObjectHost().GetThreats(), (std::vector<IThreat*>{&quiet, &striking}));
    EXPECT_TRUE(controller.HasThreatAhead(hero));
    EXPECT_FALSE(controller.HasThreatAhead(nullptr));
    host->RemoveThreat(&striking);
    EXPECT_FALSE(controller.HasThreatAhead(hero)) << "taken back, it is no longer asked";
    host->RemoveThreat(&quiet);
    EXPECT_TRUE(level->GetObjectHost().GetThreats().empty());
}

TEST_F(LevelSceneTest, ASegmentsObjectsGoWithItUnlessOneMustStay) {
    LevelBase* level = StartLevel();
    TileMap* segment = LevelSegmentStreamer::Instance().GetLiveSegments().back();
    EXPECT_TRUE(level->GetGroundObjects().CanReleaseSegment(nullptr));  // no objects
    CountingObject* a = CountingObject::create();
    CountingObject* b = CountingObject::create();
    b->retain();
    const unsigned held = b->retainCount();
    level->GetObjectRegistry().AddObject(segment, a, 0);
    level->GetObjectRegistry().AddObject(segment, b, 0);
    b->removable = false;
    EXPECT_FALSE(level->GetGroundObjects().CanReleaseSegment(segment));
    b->removable = true;
    EXPECT_TRUE(level->GetGroundObjects().CanReleaseSegment(segment));
    level->GetObjectRegistry().RemoveObject(b);  // queued, then its segment goes first
    level->GetGroundObjects().ReleaseSegment(segment);
    EXPECT_TRUE(level->GetObjectRegistry().GetRemovalQueue().empty());
    EXPECT_EQ(level->GetObjectRegistry().GetObjectsBySegment().count(segment), 0u);
    EXPECT_TRUE(level->GetObjectRegistry().GetObjectsByType("Test::Counting").empty());
    EXPECT_EQ(b->removals, 1);
    EXPECT_EQ(b->retainCount(), held);
    step();  // the removal queue no longer names it
    b->release();
}

TEST_F(LevelSceneTest, GroundEntitiesAreOrderedByTheirBottom) {
    LevelBase* level = StartLevel();
    auto* segment = reinterpret_cast<TileMap*>(0x10);  // a key only
    auto low = GroundBox(1.f, 1.f, 100.f, 0.f);     // bottom -1
    auto high = GroundBox(1.f, 1.f, 100.f, 10.f);   // bottom 9
    auto middle = GroundBox(1.f, 1.f, 100.f, 5.f);  // bottom 4
    level->GetGround().InsertCollisionEntity(low, segment);
    level->GetGround().InsertCollisionEntity(high, segment);
    level->GetGround().InsertCollisionEntity(middle, segment);
    const auto& list = level->GetGround().GetBySegment().at(segment);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], high);
    EXPECT_EQ(list[1], middle);
    EXPECT_EQ(list[2], low);

    float distance = -1.f;
    // Straight down from 20 m: the highest box of the list is hit first, at 11 (its top).
    ASSERT_TRUE(level->GetGround().RayCastGround(b2Vec2(100.f, 20.f), b2Vec2(100.f, -20.f), distance));
    EXPECT_NEAR(distance, 9.f, 1e-3f);
    EXPECT_FALSE(level->GetGround().RayCastGround(b2Vec2(200.f, 20.f), b2Vec2(200.f, -20.f), distance));
    EXPECT_EQ(distance, 0.f);
    level->GetGround().RemoveCollisions(segment);
    EXPECT_EQ(level->GetGround().GetBySegment().count(segment), 0u);
    EXPECT_EQ(low.use_count(), 1);
}

// The ray takes the nearest ground, whatever the order of the lists: segments are keyed by their
// address, so an order-bound answer would change with the allocator (one build against another).
TEST_F(LevelSceneTest, TheRayFindsTheNearestGroundWhateverTheOrderOfTheLists) {
    LevelBase* level = StartLevel();
    auto* lowKey = reinterpret_cast<TileMap*>(0x10);   // keys only
    auto* highKey = reinterpret_cast<TileMap*>(0x20);
    struct Case {
        const char* what;
        TileMap* nearSegment;
        TileMap* farSegment;
    };
    const Case cases[] = {
        // A tall block (bottom -10, top 10) and a thin ledge within it (bottom 5, top 6): in one
        // list the ledge's higher bottom puts it first, yet the block's top is nearer the ray.
        {"one segment", lowKey, lowKey},
        {"near ground in the first segment", lowKey, highKey},
        {"near ground in the second segment", highKey, lowKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tall = GroundBox(1.f, 10.f, 100.f, 0.f);   // top 10
        auto ledge = GroundBox(1.f, 0.5f, 100.f, 5.5f);  // top 6, bottom 5
        level->GetGround().InsertCollisionEntity(ledge, c.farSegment);
        level->GetGround().InsertCollisionEntity(tall, c.nearSegment);
        float distance = -1.f;
        ASSERT_TRUE(level->GetGround().RayCastGround(b2Vec2(100.f, 20.f), b2Vec2(100.f, -20.f), distance));
        EXPECT_NEAR(distance, 10.f, 1e-3f);
        level->GetGround().RemoveCollisions(lowKey);
        level->GetGround().RemoveCollisions(highKey);
    }
}

TEST_F(LevelSceneTest, SurvivalSegmentsStreamAheadAndAreReleasedBehindWithoutGrowth) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    LevelSegmentStreamer& streamer = LevelSegmentStreamer::Instance();
    std::vector<TileMap*> seen;
    size_t appended = 0;
    size_t released = 0;
    std::vector<TileMap*> before = streamer.GetLiveSegments();
    size_t firstHalfBodies = 0, secondHalfBodies = 0, firstHalfObjects = 0, secondHalfObjects = 0;
    const int steps = 1200;
    for (int i = 0; i < steps; ++i) {
        RunHero(8.f, level);  // 480 points a second, a brisk run
        const std::vector<TileMap*>& now = streamer.GetLiveSegments();
        for (TileMap* s : now)
            if (std::find(before.begin(), before.end(), s) == before.end()) ++appended;
        for (TileMap* s : before)
            if (std::find(now.begin(), now.end(), s) == now.end()) ++released;
        before = now;
        const size_t bodies = static_cast<size_t>(PhysicsWorld::World()->GetBodyCount());
        const size_t objects = level->GetLayers().GetGameLayer()->getChildrenCount() + level->GetGround().GetBySegment().size();
        size_t& bodyMax = i < steps / 2 ? firstHalfBodies : secondHalfBodies;
        size_t& objectMax = i < steps / 2 ? firstHalfObjects : secondHalfObjects;
        bodyMax = std::max(bodyMax, bodies);
        objectMax = std::max(objectMax, objects);
    }
    EXPECT_GT(appended, 20u);
    EXPECT_GT(released, 20u);
    EXPECT_LE(streamer.GetLiveSegments().size(), 12u);
    // Twice the distance holds no more bodies, segments or ground lists than the first half did
    // (a little slack for the segments' own sizes).
    EXPECT_LE(secondHalfBodies, firstHalfBodies + 12);
    EXPECT_LE(secondHalfObjects, firstHalfObjects + 6);
    // The view went the whole way.
    EXPECT_GT(level->GetLayers().GetCameraNode()->getPositionX(), 8000.f);
}

TEST_F(LevelSceneTest, CleanupLeavesNoHeroBodiesOrRegistrations) {
    LevelBase* level = StartLevel();
    const int registered = PauseRegistry::Instance().GetCount();
    EXPECT_GE(registered, 3);  // controller, gameplay layer, trigger placer
    LevelSession::Instance().LeaveLevel();
    EXPECT_EQ(LevelSession::Instance().GetCurrentLevel(), nullptr);
    EXPECT_EQ(LevelSession::Instance().GetCurrentLevelType(), LevelLast);
    EXPECT_EQ(GameController::Instance().GetFloorBody(), nullptr);
    EXPECT_EQ(GameController::Instance().GetWallBody(), nullptr);
    EXPECT_TRUE(level->GetObjectRegistry().GetUpdateList().empty());
    EXPECT_EQ(level->GetMenus().GetInGameMenu(), nullptr);
    EXPECT_EQ(IRunContext::Instance(), nullptr);
    EXPECT_TRUE(LevelSegmentStreamer::Instance().GetLiveSegments().empty());
}

TEST_F(LevelSceneTest, AContinuedRunKeepsItsTakingsAndCarriesTheDistanceAFreshRunStartsAtNothing) {
    StartLevel();
    RunStatistics& stats = RunStatistics::Instance();
    stats.AddCrystals(12, false, true, false);
    stats.OnEnemyKilled(EnemyGoblin, 1, false);
    stats.SetDistance(50000.f);  // points: 500 distance units, past the boss's 300
    const int32_t crystals = stats.GetCrystals();
    const float carried = stats.GetTotalDistance();
    ASSERT_GE(crystals, 12);
    ASSERT_EQ(stats.GetTotalKills(), 1);

    struct Case {
        const char* what;
        bool continued;
    } cases[] = {{"the next zone of the run", true}, {"the run again", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.continued)
            LevelSession::Instance().NextLevel();
        else
            LevelSession::Instance().Restart();
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        ASSERT_EQ(director()->getRunningScene(), level);
        EXPECT_EQ(level->IsContinuedRun(), c.continued);
        EXPECT_EQ(stats.GetCrystals(), c.continued ? crystals : 0);
        EXPECT_EQ(stats.GetTotalKills(), c.continued ? 1 : 0);
        // The level's own distance starts again; a continued run counts it on top of the last.
        EXPECT_LT(stats.GetDistance(), 5.f);
        EXPECT_NEAR(stats.GetTotalDistance() - stats.GetDistance(), c.continued ? carried : 0.f, 1e-3f);
        // The zone's boss waits for the zone's own 300.
        for (int i = 0; i < 10; ++i) step();
        EXPECT_FALSE(GameController::Instance().GetBossCountdown().AreSegmentsStarted());
    }
}

// A fresh survival run (as the in-level menus and the command line start it) is recorded as
// survival from the first step: the run's statistics start with the level's own context in place.
TEST_F(LevelSceneTest, AFreshSurvivalRunIsRecordedAsSurvival) {
    testsupport::ScopedFakeClients clients;
    auto recorded = [&] {
        std::vector<std::string> names;
        for (const auto& e : clients.analytics.events) names.push_back(e.name);
        for (const auto& e : clients.ads.events) names.push_back(e.name);
        clients.analytics.events.clear();
        clients.ads.events.clear();
        return names;
    };
    auto survivalOnly = [](const std::vector<std::string>& names) {
        bool started = false;
        for (const auto& name : names) {
            if (name.find("ADVENTURE") != std::string::npos || name.rfind("STAGE_1_", 0) == 0) return false;
            started = started || name.rfind("SURVIVAL_STARTED", 0) == 0;
        }
        return started;
    };
    ASSERT_NE(StartLevel(0), nullptr);
    EXPECT_TRUE(survivalOnly(recorded()));
}

TEST_F(LevelSceneTest, ALevelLeftForANewOneIsGoneWithEverythingItHeld) {
    // Each start goes through the pre-run shop, during which the level holds itself, and each
    // builds the same chain of segments. A level is left only once it has faded in.
    auto waitForTheRun = [&](LevelBase* level) {
        for (int i = 0; i < 200 && (director()->getRunningScene() != level || level->IsFirstEntry()); ++i) step();
        step();  // the scene the fade came from goes
        return director()->getRunningScene() == level && !level->IsFirstEntry();
    };
    auto runAgain = [&] {
        Random::SeedForTesting(5);
        LevelSession::Instance().Restart();
        return waitForTheRun(LevelSession::Instance().GetCurrentLevel());
    };
    ASSERT_TRUE(waitForTheRun(StartLevel(0)));
    ASSERT_TRUE(runAgain());
    const unsigned objects = engine::CCObject::liveCount();
    const int registered = PauseRegistry::Instance().GetCount();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runAgain());
    EXPECT_EQ(engine::CCObject::liveCount(), objects);
    EXPECT_EQ(PauseRegistry::Instance().GetCount(), registered);
    EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
}

TEST_F(LevelSceneTest, ARestartWhileTheLevelFadesInLoadsTheNewLevelAndLeavesNothingPaused) {
    struct Case {
        const char* what;
        int flags;
        int restarts;
    } cases[] = {{"straight from the loader", LevelSession::kFlagContinued, 1},
                 {"after the pre-run shop", 0, 1},
                 {"asked for twice", LevelSession::kFlagContinued, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, c.flags));
        LevelBase* first = LevelSession::Instance().GetCurrentLevel();
        for (int i = 0; i < 200 && !first->IsFadingIn(); ++i) step();
        ASSERT_TRUE(first->IsFadingIn());
        step();  // into the fade, before it swaps the scenes
        for (int i = 0; i < c.restarts; ++i) LevelSession::Instance().Restart();

        auto started = [&] {
            LevelBase* level = LevelSession::Instance().GetCurrentLevel();
            return level != nullptr && level != first && director()->getRunningScene() == level &&
                   !level->IsFirstEntry();
        };
        for (int i = 0; i < 200 && !started(); ++i) step();
        ASSERT_TRUE(started());
        step();  // the scene the fade came from goes
        LevelBase* again = LevelSession::Instance().GetCurrentLevel();
        EXPECT_EQ(director()->getRunningScene(), again);
        EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
        EXPECT_EQ(director()->getScenesStackCount(), 1u);
        // The new run advances, and it is not restarted once more.
        CountingObject* object = CountingObject::create();
        again->GetObjectRegistry().AddObject(nullptr, object, 0);
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(object->updates, 30);
        EXPECT_EQ(LevelSession::Instance().GetCurrentLevel(), again);
        LevelSession::Instance().LeaveLevel();
        step();
    }
}

TEST_F(LevelSceneTest, AStartOrQuitAskedForDuringAFadeIsDoneWhenTheFadeEnds) {
    int32_t adventureWorld = 0;
    int32_t adventureLevel = 0;
    ASSERT_TRUE(LevelCatalogue::Instance().FindLevel(0, adventureWorld, adventureLevel));
    struct Fade {
        const char* what;
        int flags;
        bool intoShop;
    } fades[] = {{"into the level from the loader", LevelSession::kFlagContinued, false},
                 {"into the pre-run shop", 0, true},
                 {"into the level after the shop", 0, false}};
    struct Request {
        const char* what;
        std::function<void()> ask;
        int zone;  // of the level started; LevelLast: the menu opens
    } requests[] = {
        {"restart", [] { LevelSession::Instance().Restart(); }, LevelForest},
        {"next level", [] { LevelSession::Instance().NextLevel(); }, LevelSession::NextSurvivalType(LevelForest)},
        {"survival start", [] { EXPECT_TRUE(LevelSession::Instance().StartSurvival(LevelSwamp, 0)); }, LevelSwamp},
        {"adventure level",
         [] { EXPECT_EQ(LevelSession::Instance().StartAdventureLevel(0, LevelSession::kFlagContinued), 0); },
         adventureWorld},
        {"quit to the menu", [] { LevelSession::Instance().QuitToMenu(0); }, LevelLast},
    };
    for (const Fade& fade : fades) {
        for (const Request& request : requests) {
            SCOPED_TRACE(std::string(request.what) + " during the fade " + fade.what);
            ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, fade.flags));
            LevelBase* first = LevelSession::Instance().GetCurrentLevel();
            auto fading = [&] {
                auto* running = dynamic_cast<engine::CCTransitionScene*>(director()->getRunningScene());
                return running != nullptr && (fade.intoShop ? running->getInScene() == ShopScene::Instance()
                                                            : running->getInScene() == first);
            };
            // Once the menu has loaded, the pre-run shop shows its page: the player leaves it.
            auto leaveShop = [&] {
                ShopScene* shop = ShopScene::Current();
                if (shop != nullptr && director()->getRunningScene() == shop && shop->GetCurrentPage() != nullptr &&
                    shop->GetCurrentPage()->IsActive())
                    shop->Close();
            };
            for (int i = 0; i < 200 && !fading(); ++i) {
                leaveShop();
                step();
            }
            ASSERT_TRUE(fading());
            step();  // into the fade, before it swaps the scenes
            CountingObject* old = CountingObject::create();
            old->retain();
            first->GetObjectRegistry().AddObject(nullptr, old, 0);
            request.ask();
            request.ask();  // asked for twice: done once

            auto done = [&] {
                LevelBase* level = LevelSession::Instance().GetCurrentLevel();
                if (request.zone == LevelLast)
                    return level == nullptr && dynamic_cast<MenuScene*>(director()->getRunningScene()) != nullptr;
                return level != nullptr && level != first && director()->getRunningScene() == level &&
                       !level->IsFirstEntry();
            };
            for (int i = 0; i < 400 && !done(); ++i) {
                leaveShop();
                step();
            }
            ASSERT_TRUE(done());
            step();  // the scene the fade came from goes
            EXPECT_EQ(old->removals, 1);  // the old level was cleaned up once
            old->release();
            EXPECT_EQ(director()->getScenesStackCount(), 1u);
            if (LevelBase* again = LevelSession::Instance().GetCurrentLevel()) {
                EXPECT_EQ(again->GetZone(), request.zone);
                EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
                // The new run advances, and nothing waiting is done to it.
                CountingObject* object = CountingObject::create();
                again->GetObjectRegistry().AddObject(nullptr, object, 0);
                for (int i = 0; i < 30; ++i) step();
                EXPECT_EQ(object->updates, 30);
                EXPECT_EQ(LevelSession::Instance().GetCurrentLevel(), again);
                EXPECT_EQ(director()->getRunningScene(), again);
            }
            LevelSession::Instance().LeaveLevel();
            LevelSession::Instance().SetAdventureLevelIndex(0);
            step();
        }
    }
}

TEST_F(LevelSceneTest, SessionFlowsPickTheZoneAndFlags) {
    struct Case {
        int mode;
        int fromType;
        bool tutorial;
        int expectType;
        bool continued;
        bool tutorialLevel;
    } cases[] = {
        {GameController::kModeSurvival, LevelSwamp, false, LevelCity, true, false},   // next from the swamp
        {GameController::kModeSurvival, LevelCity, false, LevelForest, true, false},  // next from the city
    };
    for (const Case& c : cases) {
        GameController::Instance().SetMode(c.mode);
        LevelSession::Instance().SetCurrentLevel(c.fromType, 0);
        LevelSession::Instance().NextLevel();
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(LevelSession::Instance().GetCurrentLevelType(), c.expectType);
        EXPECT_EQ(level->GetZone(), c.expectType);
        EXPECT_EQ(level->IsContinuedRun(), c.continued);
        EXPECT_EQ(GameController::Instance().GetMode(), GameController::kModeSurvival);
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        LevelSession::Instance().LeaveLevel();
        step();
    }
    // A restart while the tutorial runs is the tutorial again; otherwise no flags.
    for (bool tutorial : {true, false}) {
        LevelBase* first = StartLevel();
        ASSERT_NE(first, nullptr);
        GameController::Instance().GetTutorial().SetStep(tutorial, tutorial ? "release/T001" : "");
        LevelSession::Instance().Restart();
        LevelBase* again = LevelSession::Instance().GetCurrentLevel();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, first);
        EXPECT_EQ(again->IsTutorial(), tutorial);
        EXPECT_FALSE(again->IsContinuedRun());
        GameController::Instance().GetTutorial().SetStep(false, "");
        for (int i = 0; i < 120 && director()->getRunningScene() != again; ++i) step();
        LevelSession::Instance().LeaveLevel();
        step();
    }
    // An adventure index beyond the catalogue is stored and starts nothing.
    LevelSession::Instance().SetCurrentLevel(LevelForest, 0);
    EXPECT_EQ(LevelSession::Instance().StartAdventureLevel(100000, 0), 1);
    EXPECT_EQ(LevelSession::Instance().GetAdventureLevelIndex(), 100000);
    EXPECT_EQ(LevelSession::Instance().GetCurrentLevel(), nullptr);
    LevelSession::Instance().SetAdventureLevelIndex(0);
}

}  // namespace
