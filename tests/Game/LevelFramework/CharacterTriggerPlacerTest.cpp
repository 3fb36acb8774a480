#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/FakePlatformService.h"

using namespace game;
using engine::CCPoint;

namespace {

// A level with a hero reduced to a state id and a box, recording what the placer asks of it.
class FakeHost : public ITriggerPlacerHost {
public:
    FakeHost() {
        hero = std::make_unique<PhxEntity>(PhxKindHero, nullptr);
        PhxCharacter desc(1.0f);
        desc.AddBox(0.5f, 1.0f, b2Vec2(0, 0), 0);
        hero->CreateBody(desc);
        MoveHero(0, 0);
    }
    // The hero's box: 1 x 2 m around (x, y) metres.
    void MoveHero(float x, float y) {
        heroBox.lowerBound.Set(x - 0.5f, y - 1.0f);
        heroBox.upperBound.Set(x + 0.5f, y + 1.0f);
    }

    std::string DescribeSegmentObject(const GroundObject& object) override {
        return GroundObjectSpawner::Describe(object);
    }
    int GetHeroStateId() override { return state; }
    PhxEntity* GetHeroEntity(int index) override { return index == 0 ? hero.get() : nullptr; }
    bool SetHeroState(int id, std::shared_ptr<void> data) override {
        requests.push_back(id);
        lastData = data;
        if (!accepts) return false;
        state = id;
        return true;
    }
    bool IsHeroJumpRising() override { return rising; }
    bool HeroOverlaps(const b2AABB& box) override { return b2TestOverlap(heroBox, box); }
    void PlaceHero(const CCPoint& p) override { placedAt.push_back(p); }
    void StandHeroUp() override { ++standUps; }
    b2Body* GetHeroBody() override { return hero->GetBody(); }
    CCPoint GetHeroScreenAnchor() override { return CCPoint(96, 72); }
    void SetHeroInputEnabled(bool enabled) override { inputEnabled = enabled; }
    void SetHeroLookDirection(int direction) override { look = direction; }
    void MoveCameraTo(float, const CCPoint& p) override { camera = p; }
    void OnTutorialStart() override { tutorial.push_back("start"); }
    void OnTutorialFinish() override { tutorial.push_back("finish"); }
    void OnTutorialFailed() override { tutorial.push_back("failed"); }
    void OnTutorialCheckpoint(int kind) override { tutorial.push_back("checkpoint " + std::to_string(kind)); }
    int GetPauseCount() override { return pauses; }
    void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap*) override { kept.push_back(entity); }
    void ShowTutorialPrompt(int code) override { prompts.push_back(code); }
    void OnGameOver() override { ++gameOvers; }
    engine::CCNode* GetHudLayer() override { return hud; }
    TileMap* GetCurrentSegment() override { return currentSegment; }
    CCPoint GetSegmentStart(TileMap*) override { return CCPoint(640, 96); }
    engine::CCSize GetTileSize() override { return engine::CCSize(32, 32); }  // one metre
    engine::CCSize GetTileSizeInMetres() override { return engine::CCSize(1, 1); }
    void SetRunDead() override { ++deaths; }

    std::unique_ptr<PhxEntity> hero;
    b2AABB heroBox;
    int state = CharStateMove;
    bool accepts = true, rising = false, inputEnabled = true;
    int look = -1, pauses = 0, standUps = 0, gameOvers = 0, deaths = 0;
    std::vector<int> requests, prompts;
    std::vector<std::string> tutorial;
    std::vector<CCPoint> placedAt;
    std::shared_ptr<void> lastData;
    CCPoint camera;
    std::vector<std::shared_ptr<PhxEntity>> kept;
    engine::CCNode* hud = nullptr;
    TileMap* currentSegment = nullptr;
};

// Two segments without files, made by the fixture.
TileMap* SegmentA = nullptr;
TileMap* SegmentB = nullptr;

std::shared_ptr<GroundObject> Object(GroundObject::Properties properties, CCPoint at = CCPoint(0, 0),
                                     TileMap* segment = SegmentA) {
    auto object = std::make_shared<GroundObject>();
    object->kind = 3;
    object->position = at;
    object->segment = segment;
    object->properties = std::move(properties);
    return object;
}

class CharacterTriggerPlacerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // 32 points per metre
        PhysicsWorld::Reset();
        m_segmentA = std::make_unique<TileMap>("trigger_a");
        m_segmentB = std::make_unique<TileMap>("trigger_b");
        SegmentA = m_segmentA.get();
        SegmentB = m_segmentB.get();
        m_host = std::make_unique<FakeHost>();
        m_placer = std::make_unique<CharacterTriggerPlacer>(m_host.get());
    }
    void TearDown() override {
        m_placer.reset();
        m_host.reset();
        SegmentA = SegmentB = nullptr;
        m_segmentB.reset();
        m_segmentA.reset();
        PhysicsWorld::Destroy();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    // A trigger made and kept with its segment; returns its entity.
    PhxEntity* Make(GroundObject::Properties properties, CCPoint at = CCPoint(0, 0), TileMap* segment = SegmentA) {
        m_placer->Place(Object(std::move(properties), at, segment));
        return m_host->kept.empty() ? nullptr : m_host->kept.back().get();
    }
    static b2AABB Bounds(PhxEntity* e) { return PhysicsWorld::FixtureBounds(e->GetBody()->GetFixtureList()); }

    std::unique_ptr<TileMap> m_segmentA, m_segmentB;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<CharacterTriggerPlacer> m_placer;
};

}  // namespace

TEST_F(CharacterTriggerPlacerTest, TriggerBoxesSitOnTheObjectsTile) {
    struct Case { GroundObject::Properties props; float x0, x1, y0, y1; };
    const Case cases[] = {
        {{{0, "climb"}}, 0.75f, 1.05f, 0.37f, 0.97f},
        {{{0, "Climb"}, {5, "2"}}, 0.8f, 1.0f, -0.5f, 0.9f},
        {{{0, "nocontrolzone"}, {18, "{3,2}"}}, 0.0f, 3.0f, 0.0f, 2.0f},  // a zone covers the object's tiles
    };
    for (const Case& c : cases) {
        PhxEntity* e = Make(c.props);
        ASSERT_NE(e, nullptr);
        const b2AABB box = Bounds(e);  // the fixture's box includes Box2D's 0.01 m skin
        EXPECT_NEAR(box.lowerBound.x, c.x0 - 0.01f, 1e-3) << c.props.at(0);
        EXPECT_NEAR(box.upperBound.x, c.x1 + 0.01f, 1e-3);
        EXPECT_NEAR(box.lowerBound.y, c.y0 - 0.01f, 1e-3);
        EXPECT_NEAR(box.upperBound.y, c.y1 + 0.01f, 1e-3);
        EXPECT_TRUE(e->GetBody()->GetFixtureList()->IsSensor());
        EXPECT_EQ(e->GetBody()->GetFixtureList()->GetFilterData().maskBits, 0x0440);
    }
    EXPECT_EQ(m_placer->GetTriggers()[1]->toState, CharStateClimb);  // names are case-insensitive
}

TEST_F(CharacterTriggerPlacerTest, NamesSetTypesAndTargets) {
    struct Case { const char* name; int type; int toState; std::vector<int> from; };
    const Case cases[] = {
        {"climb", TriggerDefault, CharStateClimb, {}},
        {"death", TriggerDefault, CharStateDeath, {}},
        {"slidereset", TriggerDefault, CharStateMove, {CharStateSlide}},
        {"deadzone", TriggerDeadZone, 0, {}},
        {"custom", TriggerCustom, 0, {}},
        {"Climb", TriggerDefault, 0, {}},  // compared exactly here; CreateTrigger lowercases first
        {"whatever", TriggerDefault, 0, {}},
    };
    for (const Case& c : cases) {
        auto record = std::make_shared<TriggerUserData>();
        EXPECT_EQ(m_placer->ParseTriggerType(c.name, record), c.type) << c.name;
        EXPECT_EQ(record->toState, c.toState) << c.name;
        EXPECT_EQ(record->fromStates, c.from) << c.name;
    }
}

TEST_F(CharacterTriggerPlacerTest, AClimbWaitsWhileTheHeroStandsAndGoesIfHeLeaves) {
    PhxEntity* climb = Make({{0, "climb"}});
    m_host->state = CharStateRunningIdle;
    m_host->MoveHero(0.5f, 0.5f);  // on the trigger
    m_placer->OnContact(nullptr, climb, m_host->hero.get());
    m_placer->Update(0.0166f);
    EXPECT_TRUE(m_host->requests.empty());

    m_host->state = CharStateMove;  // starts moving while still on it
    m_placer->Update(0.0166f);
    ASSERT_EQ(m_host->requests, std::vector<int>{CharStateClimb});
    auto data = std::static_pointer_cast<ClimbData>(m_host->lastData);
    EXPECT_EQ(data->trigger, climb);
    EXPECT_EQ(m_placer->GetPending().size(), 1u);  // retried until the climb state lets go
    m_placer->RequestClimb();
    m_placer->Update(0.0166f);
    EXPECT_TRUE(m_placer->GetPending().empty());

    // Touched while standing, left before moving: dropped.
    m_host->state = CharStateRunningIdle;
    m_placer->OnContact(nullptr, climb, m_host->hero.get());
    m_host->state = CharStateMove;
    m_host->MoveHero(10, 10);
    m_host->requests.clear();
    m_placer->Update(0.0166f);
    EXPECT_TRUE(m_host->requests.empty());
    EXPECT_TRUE(m_placer->GetPending().empty());
}

TEST_F(CharacterTriggerPlacerTest, AClimbWaitsForTheRisingPartOfAJump) {
    PhxEntity* climb = Make({{0, "climb"}});
    m_host->MoveHero(0.5f, 0.5f);
    m_host->state = CharStateJump;
    m_host->rising = true;
    m_placer->OnContact(nullptr, climb, m_host->hero.get());
    m_placer->Update(0.0166f);
    EXPECT_TRUE(m_host->requests.empty());
    m_host->rising = false;
    m_placer->Update(0.0166f);
    EXPECT_EQ(m_host->requests, std::vector<int>{CharStateClimb});
}

TEST_F(CharacterTriggerPlacerTest, SlideResetsAndRefusedTargets) {
    PhxEntity* reset = Make({{0, "slidereset"}});
    m_host->state = CharStateMove;  // not sliding: no effect
    m_placer->OnContact(nullptr, reset, m_host->hero.get());
    EXPECT_TRUE(m_placer->GetPending().empty());
    m_host->state = CharStateSlide;
    m_placer->OnContact(nullptr, reset, m_host->hero.get());
    EXPECT_TRUE(m_host->requests.empty());  // nothing inside the step
    m_placer->Update(0.0166f);
    EXPECT_EQ(m_host->requests, std::vector<int>{CharStateMove});
    EXPECT_TRUE(m_placer->GetPending().empty());

    // A death the hero's state machine refuses is tried every step.
    PhxEntity* death = Make({{0, "death"}});
    m_host->accepts = false;
    m_host->requests.clear();
    m_placer->OnContact(nullptr, death, m_host->hero.get());
    for (int i = 0; i < 3; ++i) m_placer->Update(0.0166f);
    EXPECT_EQ(m_host->requests, (std::vector<int>{CharStateDeath, CharStateDeath, CharStateDeath}));
    EXPECT_EQ(m_placer->GetPending().size(), 1u);
}

TEST_F(CharacterTriggerPlacerTest, PromptsAndTutorialHooks) {
    PhxEntity* custom = Make({{0, "custom"}, {11, "7"}, {18, "{1,1}"}});
    m_placer->OnContact(nullptr, custom, m_host->hero.get());
    m_placer->OnContact(nullptr, custom, m_host->hero.get());
    EXPECT_EQ(m_host->prompts, std::vector<int>{7});

    for (const char* name : {"tutorialstart", "tutorialfinish", "tutorialfailed", "tutorialcheckpoint"})
        m_placer->OnContact(nullptr, Make({{0, name}, {18, "{1,1}"}}), m_host->hero.get());
    EXPECT_EQ(m_host->tutorial, (std::vector<std::string>{"start", "finish", "failed", "checkpoint 0"}));
}

TEST_F(CharacterTriggerPlacerTest, ZonesHoldWhileTheHeroIsInsideAnyOfThem) {
    PhxEntity* a = Make({{0, "nocontrolzone"}, {18, "{4,4}"}});
    PhxEntity* b = Make({{0, "nocontrolzone"}, {18, "{4,4}"}}, CCPoint(64, 0));  // x 2..6 m
    PhxEntity* look = Make({{0, "lookoutdownup"}, {18, "{4,4}"}});
    m_host->MoveHero(3, 1);
    m_placer->OnContact(nullptr, a, m_host->hero.get());
    m_placer->OnContact(nullptr, b, m_host->hero.get());
    m_placer->OnContact(nullptr, look, m_host->hero.get());
    m_placer->Update(0.0166f);
    EXPECT_FALSE(m_host->inputEnabled);
    EXPECT_EQ(m_host->look, TriggerLookoutDownUp);

    m_host->MoveHero(5.2f, 1);  // out of a and the look-out zone, still in b
    m_placer->Update(0.0166f);
    EXPECT_FALSE(m_host->inputEnabled);
    EXPECT_EQ(m_host->look, 0);
    m_host->MoveHero(9, 1);
    m_placer->Update(0.0166f);
    EXPECT_TRUE(m_host->inputEnabled);
}

TEST_F(CharacterTriggerPlacerTest, RestartPointsAndTheDeathZone) {
    engine::CCScene* scene = engine::CCScene::create();
    director()->runWithScene(scene);
    step();
    m_host->hud = engine::CCNode::create();
    scene->addChild(m_host->hud);

    EXPECT_EQ(Make({{0, "resetposition"}}, CCPoint(100, 50), SegmentA), nullptr);  // no body
    m_host->state = CharStateStartGame;
    Make({{0, "resetposition"}}, CCPoint(200, 60), SegmentA);  // the later one wins, and places the hero now
    EXPECT_EQ(m_host->placedAt, std::vector<CCPoint>{CCPoint(200, 60)});
    m_host->state = CharStateMove;

    PhxEntity* pit = Make({{0, "deadzone"}, {18, "{2,1}"}});
    m_host->currentSegment = SegmentA;
    m_placer->OnContact(nullptr, pit, m_host->hero.get());
    m_placer->OnContact(nullptr, pit, m_host->hero.get());  // ignored while fading in
    EXPECT_EQ(m_host->deaths, 1);
    ASSERT_NE(m_placer->GetBlackout(), nullptr);
    EXPECT_EQ(m_placer->GetBlackout()->getParent(), m_host->hud);

    // A pause holds the fade.
    m_host->pauses = 1;
    m_placer->Pause();
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(m_host->gameOvers, 0);
    m_host->pauses = 0;
    m_placer->Resume();
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(m_host->gameOvers, 1);
    EXPECT_FALSE(m_placer->IsBlackoutRunning());
    EXPECT_EQ(m_host->standUps, 1);
    const b2Vec2 body = m_host->hero->GetBody()->GetPosition();
    EXPECT_NEAR(body.x, 200.0f / 32, 1e-4);
    EXPECT_NEAR(body.y, 60.0f / 32, 1e-4);
    EXPECT_EQ(m_host->camera, CCPoint(96 + 200, 72 - 60));
    EXPECT_EQ(m_placer->GetBlackout()->getOpacity(), 255);

    // Without a restart point in the current segment: its start, raised by its first edge.
    m_host->currentSegment = SegmentB;
    m_placer->OnDeathZone();
    EXPECT_NEAR(m_host->hero->GetBody()->GetPosition().x, 640.0f / 32, 1e-4);
    m_placer->HideIndicator();
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(m_placer->GetBlackout()->getOpacity(), 0);
}

// A released segment takes its restart point with it: a later segment made at the same address
// (as the allocator may hand out) must not send the hero back to a place that is gone.
TEST_F(CharacterTriggerPlacerTest, ARestartPointGoesWithItsSegment) {
    Make({{0, "resetposition"}}, CCPoint(180, 0), SegmentA);
    Make({{0, "resetposition"}}, CCPoint(900, 36), SegmentB);
    EXPECT_TRUE(m_host->placedAt.empty()) << "the hero was running, not starting";
    EXPECT_EQ(m_placer->GetRestartPoint(SegmentA), std::optional<CCPoint>(CCPoint(180, 0)));
    EXPECT_EQ(m_placer->GetRestartPoint(nullptr), std::nullopt);

    m_placer->ForgetSegment(SegmentA);
    EXPECT_EQ(m_placer->GetRestartPoint(SegmentA), std::nullopt);
    EXPECT_EQ(m_placer->GetRestartPoint(SegmentB), std::optional<CCPoint>(CCPoint(900, 36)));
    m_host->currentSegment = SegmentA;
    m_placer->OnDeathZone();
    EXPECT_NEAR(m_host->hero->GetBody()->GetPosition().x, 640.0f / 32, 1e-4) << "the segment's start, not the old point";
}

TEST_F(CharacterTriggerPlacerTest, BadObjectsAreReportedAndLeftOut) {
    testsupport::ScopedPlatformService platform;
    EXPECT_EQ(Make({{0, "nocontrolzone"}, {18, "3x2"}}, CCPoint(1036, 236)), nullptr);  // size without ","
    ASSERT_EQ(platform->reports.size(), 1u);
    EXPECT_NE(platform->reports[0].context.find("nocontrolzone"), std::string::npos);
    EXPECT_NE(platform->reports[0].context.find("tilesets/trigger_a.tmx"), std::string::npos);

    // An unknown name is a plain trigger without a target; unknown state names count as none, and
    // "Resurrection" cannot be named, lowercased. Each is reported.
    Make({{0, "x"}, {6, "slide;flying;Resurrection"}, {7, "jump"}});
    const auto& record = m_placer->GetTriggers().back();
    EXPECT_EQ(record->type, TriggerDefault);
    EXPECT_EQ(record->fromStates, (std::vector<int>{CharStateSlide, 0, 0}));
    EXPECT_EQ(record->toState, CharStateJump);
    ASSERT_EQ(platform->reports.size(), 4u);
    EXPECT_NE(platform->reports[1].reason.find("unknown trigger name"), std::string::npos);
    EXPECT_NE(platform->reports[2].reason.find("\"flying\""), std::string::npos);
    // Names of the table and the placer's own, in any case, are not reported.
    for (const char* name : {"Climb", "death", "SlideReset", "default", "tutorialcheckpoint"})
        Make({{0, name}, {18, "{1,1}"}});
    EXPECT_EQ(platform->reports.size(), 4u);

    // An object without a segment gives no trigger.
    m_host->kept.clear();
    EXPECT_EQ(Make({{0, "climb"}}, CCPoint(0, 0), nullptr), nullptr);
}

TEST_F(CharacterTriggerPlacerTest, ReleasedTriggersLeaveTheQueueAndTheZones) {
    PhxEntity* climb = Make({{0, "climb"}});
    PhxEntity* zone = Make({{0, "nocontrolzone"}, {18, "{4,4}"}});
    m_host->MoveHero(0.5f, 0.5f);
    m_host->state = CharStateRunningIdle;
    m_placer->OnContact(nullptr, climb, m_host->hero.get());
    m_placer->OnContact(nullptr, zone, m_host->hero.get());
    EXPECT_EQ(m_placer->GetPending().size(), 1u);
    EXPECT_EQ(m_placer->GetNoControlZoneCount(), 1u);

    m_host->kept.clear();  // the segment goes with its trigger entities
    EXPECT_TRUE(m_placer->GetPending().empty());
    EXPECT_EQ(m_placer->GetNoControlZoneCount(), 0u);
    m_host->state = CharStateMove;
    m_placer->Update(0.0166f);
    EXPECT_TRUE(m_host->inputEnabled);
}

TEST_F(CharacterTriggerPlacerTest, ALevelLeftDuringTheDeathFadeEndsTheFade) {
    engine::CCScene* scene = engine::CCScene::create();
    director()->runWithScene(scene);
    step();
    m_host->hud = engine::CCNode::create();
    scene->addChild(m_host->hud);
    PhxEntity* pit = Make({{0, "deadzone"}, {18, "{2,1}"}});
    m_placer->OnContact(nullptr, pit, m_host->hero.get());
    step();
    m_host->kept.clear();
    m_placer.reset();  // the level goes while the blackout still fades in
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(m_host->gameOvers, 0);
}
