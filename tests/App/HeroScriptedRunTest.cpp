// A headless survival run driven by a timed input script (--input): the game starts straight into
// a survival run of the generated resource pack, the script's swipes, taps and two-finger holds
// reach the hero through the touch control, and a probe on the engine's scheduler writes down the
// hero's state and body position after every frame. The tests check the order of his states, the
// heights and lengths that his jump speed, gravity and the slide time give, the climb heights of
// the four classes on a segment of the test's own, and the fight, the ragdoll and the revive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Foundation/Random.h"
#include "Game/Characters/AttackData.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Foundation/ShopTypes.h"
#include "Game/UI/MessageBox.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/Hero/TestCharacter.h"  // the hero tests' small character
#include "Support/GameWorld.h"

namespace {

// What the hero was at the end of one frame.
struct Sample {
    int frame = 0;
    int state = 0;
    b2Vec2 position{0.0f, 0.0f};  // the current body's, metres
    b2Vec2 velocity{0.0f, 0.0f};
    bool attacking = false;
    std::string animation;  // the figure's
    int previous = 0;       // the state before
};

// Writes down the hero after every frame; scheduled on the engine's scheduler, after the level.
// `onFrame` runs first, for tests that act on the game at a given frame.
class Probe : public engine::CCObject {
public:
    void update(float) override {
        ++m_frame;
        game::Character* hero = game::GameController::Instance().GetHero();
        if (onFrame) onFrame(m_frame, hero);
        if (hero == nullptr) return;
        if (samples.empty()) heroSize = hero->getContentSize();
        Sample s;
        s.frame = m_frame;
        s.state = hero->GetCurrentStateId();
        s.previous = hero->GetStateMachine().GetPreviousStateId();
        if (b2Body* body = hero->GetBody()) {
            s.position = body->GetPosition();
            s.velocity = body->GetLinearVelocity();
        }
        s.attacking = hero->IsAttacking();
        if (game::FTCCharacter* figure = hero->GetSkeleton()) s.animation = figure->GetState().name;
        samples.push_back(s);
    }
    std::vector<Sample> samples;
    engine::CCSize heroSize;  // when he first showed
    std::function<void(int, game::Character*)> onFrame;

private:
    int m_frame = 0;
};

// One enemy that stands a little ahead of the hero while it is there, installed as the registry of
// living enemies; it writes down the hero's blows.
class Duelist : public game::IEnemyQueries {
public:
    static constexpr float Gap = 40.0f;  // design points ahead of the hero

    void Follow(game::Character* hero, bool there) {
        present = there;
        if (hero != nullptr) enemy.setPosition(engine::CCPoint(hero->getPosition().x + Gap, hero->getPosition().y));
    }
    bool IsAnyInRange(game::CharacterBase*) override { return present; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
    game::CharacterBase* FindNearestAhead(game::CharacterBase*, bool& inRange) override {
        inRange = present;
        return present ? &enemy : nullptr;
    }
    bool IsInAttackRange(game::CharacterBase*, game::CharacterBase*, float) override { return present; }

    game::herotest::TestCharacter enemy;
    bool present = false;
};

// A blow from no character: traps and the like.
std::shared_ptr<game::AttackData> BlowAt(game::Character* hero, int zone, float knockDown = 0.0f) {
    auto data = std::make_shared<game::AttackData>();
    data->target = hero;
    for (const auto& z : hero->GetTargetZones())
        if (z->zone == zone) data->zone = z.get();
    data->knockDown = knockDown;
    return data;
}

// The start-up of a command-line survival run that also registers the test's own segment folder
// (tests/fixtures/herorun); the run then streams only those segments after the start piece.
class FixtureServices : public app::StartupServices {
public:
    void StartSurvivalRun() override {
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(QUILL_TEST_FIXTURES) + "/herorun");
        game::TilesetRegistry::Instance().AddSpecial(Folder, {Ledges, Flat, Overhang});
        app::StartupServices::StartSurvivalRun();
    }
    static void StreamOnly(const std::string& segment) {
        game::LevelSegmentStreamer& streamer = game::LevelSegmentStreamer::Instance();
        streamer.ClearTilesetSelection();
        streamer.SelectTilesets(Folder, {segment});
    }
    static constexpr const char* Folder = "herorun";
    static constexpr const char* Ledges = "H001";  // four ledges of 2 to 5 tiles
    static constexpr const char* Flat = "H002";    // flat ground
    // Flat ground under a block 4 tiles long from tile 16 on, whose bottom is 2 tiles up: too low to
    // run under, high enough to slide under.
    static constexpr const char* Overhang = "H003";
    static constexpr int OverhangFrom = 16, OverhangTo = 20;  // tiles from the segment's start

    // Where the first live segment of that name starts (metres), or nothing.
    static std::optional<float> StartOf(const std::string& segment) {
        for (game::TileMap* map : game::LevelSegmentStreamer::Instance().GetLiveSegments())
            if (map->GetName() == std::string(Folder) + "/" + segment)
                return game::ScreenUtils::ScreenToPhysics(map->getPosition()).x;
        return std::nullopt;
    }
};

// The script's lines: touches in frame pixels of the 1136 x 640 window, y down.
class Script {
public:
    // One finger up or down by 150 pixels over two frames.
    Script& Swipe(int frame, bool up) {
        const int to = up ? 200 : 500;
        return Line(frame, "down 0 600 350").Line(frame + 1, "move 0 600 " + std::to_string(to)).Line(frame + 2, "up 0 600 " + std::to_string(to));
    }
    Script& Tap(int frame, int x = 600, int y = 350) {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return Line(frame, "down 0 " + at).Line(frame + 2, "up 0 " + at);
    }
    // Two fingers down for `frames` frames.
    Script& Hold(int frame, int frames) {
        return Line(frame, "down 0 500 350")
            .Line(frame + 1, "down 1 700 350")
            .Line(frame + frames, "up 1 700 350")
            .Line(frame + frames + 1, "up 0 500 350");
    }
    const std::string& Text() const { return m_text; }

private:
    Script& Line(int frame, const std::string& event) {
        m_text += std::to_string(frame) + " " + event + "\n";
        return *this;
    }
    std::string m_text = "# the run starts with the lightning, then:\n";
};

// States in the order they came, each once per visit.
std::vector<int> Visits(const std::vector<Sample>& samples) {
    std::vector<int> visits;
    for (const Sample& s : samples)
        if (visits.empty() || visits.back() != s.state) visits.push_back(s.state);
    return visits;
}

std::string VisitText(const std::vector<Sample>& samples) {
    std::string text;
    for (int s : Visits(samples)) text += std::to_string(s) + " ";
    return text;
}

// The first sample index at or after `from` in `state`, or -1.
int FindState(const std::vector<Sample>& samples, int state, int from = 0) {
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < samples.size(); ++i)
        if (samples[i].state == state) return static_cast<int>(i);
    return -1;
}

// The first sample index after `from` that is no longer in the state of sample `from`.
int EndOfVisit(const std::vector<Sample>& samples, int from) {
    int i = from;
    while (i < static_cast<int>(samples.size()) && samples[i].state == samples[from].state) ++i;
    return i;
}

// The highest point of the hero's body between two sample indices.
float HighestBetween(const std::vector<Sample>& samples, int from, int to) {
    float top = samples[from].position.y;
    for (int i = from; i < to && i < static_cast<int>(samples.size()); ++i) top = std::max(top, samples[i].position.y);
    return top;
}

// Where a body that leaves the ground at `speed` m/s stops rising, in the world's integration:
// each step the velocity takes gravity and then the body's damping, and the position the new
// velocity.
float ApexHeight(float speed, float gravity, float damping, float dt) {
    float v = speed, y = 0.0f;
    while (true) {
        v = (v + gravity * dt) / (1.0f + dt * damping);
        if (v <= 0.0f) return y;
        y += v * dt;
    }
}

constexpr float JumpSpeed = 26.5f;  // m/s
constexpr float HeroDamping = 1.5f;
constexpr float SlideTime = 1.1f;  // s
constexpr float RunSpeed = 8.0f;   // m/s

class HeroScriptedRun : public testsupport::GameWorldTest {
protected:
    HeroScriptedRun() : GameWorldTest(7) {}
    void SetUp() override {
        GameWorldTest::SetUp();
        // A phone: the two-finger hold of the touch control stops the hero (on the simulator's
        // class the HUD's hold area would stand in for it).
        m_platform->deviceClass = 3;
        game::HeroController::Instance()->SetSimulator(false);
    }
    void TearDown() override {
        game::IEnemyQueries::SetInstance(nullptr);
        GameWorldTest::TearDown();
    }
    // Runs the game headless for `frames` frames with the script; the probe sees every frame.
    int Run(const Script& script, int frames, std::function<void(int, game::Character*)> onFrame = nullptr) {
        const std::string path = m_data.path().string() + "/input.txt";
        std::ofstream(path) << script.Text();
        FixtureServices fixtureServices;
        app::StartupServices plainServices;
        app::AppDelegate application(fixtureSegment.empty() ? plainServices : fixtureServices);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = true;
        options.frames = frames;
        options.inputScript = path;
        application.setRunOptions(options);
        auto* probe = new Probe();
        bool selected = false;
        probe->onFrame = [&, onFrame = std::move(onFrame)](int frame, game::Character* hero) {
            // The level has chosen its segments and built the start piece; nothing more yet.
            if (!fixtureSegment.empty() && hero != nullptr && !selected) {
                FixtureServices::StreamOnly(fixtureSegment);
                selected = true;
            }
            if (onFrame) onFrame(frame, hero);
        };
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(probe, 1000, false);
        const int status = application.run();
        scheduler->unscheduleUpdateForTarget(probe);
        samples = std::move(probe->samples);
        heroSize = probe->heroSize;
        probe->release();
        if (std::getenv("HERO_RUN_TRACE")) Trace();
        return status;
    }
    void Trace() const {
        for (size_t i = 0; i < samples.size(); ++i)
            if (i == 0 || samples[i].state != samples[i - 1].state || i % 20 == 0)
                std::printf("frame %d state %d at (%.3f, %.3f) v (%.2f, %.2f)%s\n", samples[i].frame, samples[i].state,
                            samples[i].position.x, samples[i].position.y, samples[i].velocity.x, samples[i].velocity.y,
                            samples[i].attacking ? " attacking" : "");
    }
    static float Dt() { return engine::CCDirector::sharedDirector()->getAnimationInterval(); }

    std::string fixtureSegment;  // when set, the run streams only this segment of the test's own
    std::vector<Sample> samples;
    engine::CCSize heroSize;
};

// Over the start piece and flat ground with an overhang of the test's own.
TEST_F(HeroScriptedRun, SwipesTapsAndHoldsDriveTheHeroThroughHisStates) {
    fixtureSegment = FixtureServices::Overhang;
    std::optional<float> overhangSegment;
    // He runs from about frame 126 on, from five tiles into the start piece.
    Script script;
    script.Swipe(157, true);   // a jump
    script.Swipe(257, true);   // another
    script.Swipe(275, true);   // and once more in the air
    script.Swipe(377, false);  // slide under the overhang
    script.Tap(497);           // strike
    constexpr int HoldFrom = 577;
    script.Hold(HoldFrom, 40);  // stop while held
    ASSERT_EQ(Run(script, 717, [&](int, game::Character*) {
                  if (!overhangSegment) overhangSegment = FixtureServices::StartOf(FixtureServices::Overhang);
              }),
              0);
    ASSERT_FALSE(samples.empty()) << "no hero in the survival run";
    SCOPED_TRACE("states: " + VisitText(samples));
    const std::vector<int> visits = Visits(samples);
    ASSERT_GE(visits.size(), 2u);
    EXPECT_EQ(visits[0], game::CharStateStartGame);
    EXPECT_EQ(visits[1], game::CharStateMove);
    // Sized on the start piece's 36-point tiles: 1.5 tiles wide, 3.6 tall.
    EXPECT_NEAR(heroSize.width, 1.5f * 36.0f, 0.5f);
    EXPECT_NEAR(heroSize.height, 3.6f * 36.0f, 0.5f);

    // The first jump: from the run, 26.5 m/s up under the world's gravity and the body's damping.
    const float dt = Dt();
    const float singleApex = ApexHeight(JumpSpeed, game::PhysicsWorld::Gravity, HeroDamping, dt);
    const int jump = FindState(samples, game::CharStateJump);
    ASSERT_GT(jump, 0);
    EXPECT_EQ(samples[jump - 1].state, game::CharStateMove);
    const int landed = FindState(samples, game::CharStateMove, jump);
    ASSERT_GT(landed, jump);
    const float takeOff = samples[jump - 1].position.y;
    EXPECT_NEAR(HighestBetween(samples, jump, landed) - takeOff, singleApex, 0.15f);
    EXPECT_NEAR(samples[landed].position.y, takeOff, 0.1f) << "lands on the ground he left";

    // The second: a swipe in the air jumps again, higher than a single jump.
    const int second = FindState(samples, game::CharStateJump, landed);
    ASSERT_GT(second, landed);
    const int back = FindState(samples, game::CharStateMove, second);
    ASSERT_GT(back, second);
    EXPECT_GT(HighestBetween(samples, second, back) - samples[second - 1].position.y, singleApex + 0.5f);

    // The slide: 1.1 s on the low body at the run speed, under the overhang from before its start
    // to beyond its end.
    const int slide = FindState(samples, game::CharStateSlide, back);
    ASSERT_GT(slide, 0);
    const int slideEnd = EndOfVisit(samples, slide);
    ASSERT_LT(slideEnd, static_cast<int>(samples.size()));
    const float slideTime = static_cast<float>(slideEnd - slide) * dt;
    EXPECT_NEAR(slideTime, SlideTime, 2.0f * dt);
    EXPECT_NEAR(samples[slideEnd - 1].position.x - samples[slide - 1].position.x, RunSpeed * slideTime, 0.6f);
    EXPECT_EQ(samples[slideEnd].state, game::CharStateMove);
    ASSERT_TRUE(overhangSegment.has_value());
    const float tileWidth = game::TileMap::TileSizeInMetres.width;
    EXPECT_LT(samples[slide].position.x, *overhangSegment + FixtureServices::OverhangFrom * tileWidth);
    EXPECT_GT(samples[slide - 1].velocity.x, 0.9f * RunSpeed) << "reaches it at a run";
    EXPECT_GT(samples[slideEnd].position.x, *overhangSegment + FixtureServices::OverhangTo * tileWidth);

    // The strike runs while the hero runs on.
    const bool struck = std::any_of(samples.begin() + slideEnd, samples.end(), [](const Sample& s) { return s.attacking; });
    EXPECT_TRUE(struck);

    // The hold stops him (no enemy has him in range) until it is let go; then he runs on.
    const int stop = FindState(samples, game::CharStateRunningIdle, slideEnd);
    ASSERT_GT(stop, 0);
    EXPECT_NEAR(samples[stop].frame, HoldFrom + 2, 3);
    const int rerun = EndOfVisit(samples, stop);
    ASSERT_LT(rerun, static_cast<int>(samples.size()));
    EXPECT_EQ(samples[rerun].state, game::CharStateMove);
    EXPECT_NEAR(samples[rerun].frame, HoldFrom + 41, 3);
    EXPECT_NEAR(samples[rerun - 1].position.x, samples[stop + 30].position.x, 0.5f) << "stands while held";
}

// An enemy ahead: the running hero stops to fight it, the hold raises his guard and a blow on it
// costs nothing, letting go returns him to the fight, his strike lands on the enemy, an open blow
// costs its damage, and once the enemy is gone he runs on.
TEST_F(HeroScriptedRun, AnEnemyAheadIsBlockedStruckAndLeftBehind) {
    constexpr int Arrives = 180, Blocked = 220, Open = 300, Leaves = 330;
    Duelist duelist;
    game::IEnemyQueries::SetInstance(&duelist);
    game::herotest::TestAttacker attacker;
    attacker.damage = 10;
    int healthBefore = 0, healthAfterBlock = 0, healthAfterOpen = 0;
    Script script;
    script.Hold(200, 40);  // guard
    script.Tap(260);       // strike
    const int status = Run(script, 400, [&](int frame, game::Character* hero) {
        if (hero == nullptr) return;
        duelist.Follow(hero, frame >= Arrives && frame < Leaves);
        game::RunStatistics& stats = game::RunStatistics::Instance();
        if (frame == Blocked) {
            healthBefore = stats.GetHealth();
            hero->OnAttacked(&attacker, BlowAt(hero, game::TargetZoneLegs));
            healthAfterBlock = stats.GetHealth();
        } else if (frame == Open) {
            hero->OnAttacked(&attacker, BlowAt(hero, game::TargetZoneLegs));
            healthAfterOpen = stats.GetHealth();
        }
    });
    ASSERT_EQ(status, 0);
    SCOPED_TRACE("states: " + VisitText(samples));

    const int engaged = FindState(samples, game::CharStateBattleIdle);
    ASSERT_GT(engaged, 0);
    EXPECT_NEAR(samples[engaged].frame, Arrives, 3);
    const int block = FindState(samples, game::CharStateBlock, engaged);
    ASSERT_GT(block, engaged);
    EXPECT_NEAR(samples[block].frame, 202, 3);
    const int lowered = EndOfVisit(samples, block);
    ASSERT_LT(lowered, static_cast<int>(samples.size()));
    EXPECT_EQ(samples[lowered].state, game::CharStateBattleIdle) << "letting go returns him to the fight";
    EXPECT_NEAR(samples[lowered].frame, 241, 3);
    EXPECT_NEAR(samples[lowered - 1].position.x, samples[block].position.x, 0.05f) << "he stands behind his guard";

    EXPECT_GT(healthBefore, 0);
    EXPECT_EQ(healthAfterBlock, healthBefore) << "the guard stops the blow";
    EXPECT_EQ(healthAfterOpen, healthBefore - 10);

    ASSERT_NE(duelist.enemy.lastAttack, nullptr) << "the strike never reached the enemy";
    EXPECT_EQ(duelist.enemy.lastAttack->target, &duelist.enemy);

    const int runs = FindState(samples, game::CharStateMove, lowered);
    ASSERT_GT(runs, lowered);
    for (int i = lowered; i < runs; ++i) EXPECT_EQ(samples[i].state, game::CharStateBattleIdle) << "frame " << samples[i].frame;
    EXPECT_NEAR(samples[runs].frame, Leaves, 3);
}

// The fixture segment: four ledges of 2, 3, 4 and 5 tiles, six tiles long and eight apart, each
// with a climb trigger in the tile before its wall at its top row (the 5-tile one the tall box), on
// the start piece's ground line. The hero climbs each in the class its height gives, runs along
// its top, falls off its far edge and lands on the ground again.
TEST_F(HeroScriptedRun, ClimbsTheFourLedgeClassesAndFallsOffTheirEdges) {
    fixtureSegment = FixtureServices::Ledges;
    ASSERT_EQ(Run(Script(), 1000), 0);
    SCOPED_TRACE("states: " + VisitText(samples));
    const float tile = game::TileMap::TileSizeInMetres.height;
    ASSERT_GT(tile, 0.0f);
    const int run = FindState(samples, game::CharStateMove);
    ASSERT_GT(run, 0);
    const float ground = samples[run].position.y;

    struct Ledge {
        int tiles;
        const char* animation;  // the climb class's
        float lowest, highest;  // the class's band of heights, in tiles
    };
    const Ledge ledges[] = {
        {2, "running_climb_2", 0.0f, 2.15f},
        {3, "running_climb_3a", 2.15f, 3.15f},
        {4, "running_climb_4a", 3.15f, 4.15f},
        {5, "running_climb_5a", 4.15f, 100.0f},
    };
    int from = run;
    for (const Ledge& ledge : ledges) {
        SCOPED_TRACE("ledge of " + std::to_string(ledge.tiles) + " tiles");
        const int climb = FindState(samples, game::CharStateClimb, from);
        ASSERT_GT(climb, from);
        EXPECT_EQ(samples[climb - 1].state, game::CharStateMove);
        EXPECT_NEAR(samples[climb - 1].position.y, ground, 0.05f) << "climbs from the ground";
        EXPECT_EQ(samples[climb].animation.rfind(ledge.animation, 0), 0u) << samples[climb].animation;

        const int top = EndOfVisit(samples, climb);
        ASSERT_LT(top, static_cast<int>(samples.size()));
        EXPECT_EQ(samples[top].state, game::CharStateMove);
        const float climbed = (samples[top - 1].position.y - samples[climb - 1].position.y) / tile;
        EXPECT_GT(climbed, ledge.lowest);
        EXPECT_LE(climbed, ledge.highest);
        EXPECT_NEAR(climbed, static_cast<float>(ledge.tiles), 0.15f) << "ends at the ledge's top corner";
        EXPECT_NEAR(samples[top + 10].position.y, ground + static_cast<float>(ledge.tiles) * tile, 0.05f)
            << "runs along the top";

        const int fall = FindState(samples, game::CharStateFall, top);
        ASSERT_GT(fall, top);
        for (int i = top; i < fall; ++i) ASSERT_EQ(samples[i].state, game::CharStateMove) << "frame " << samples[i].frame;
        // Six tiles of ledge, and off once his back has passed its end.
        EXPECT_GT(samples[fall].position.x - samples[climb].position.x, 6.0f * tile);
        const int landed = EndOfVisit(samples, fall);
        ASSERT_LT(landed, static_cast<int>(samples.size()));
        EXPECT_EQ(samples[landed].state, game::CharStateMove);
        EXPECT_NEAR(samples[landed].position.y, ground, 0.05f) << "lands on the ground below";
        from = landed;
    }
}

// On flat ground: a knock-down throws the hero into his ragdoll, from which he gets up and runs on;
// a killing blow lays him down for good until, 2 s later, the run offers a revive for crystals,
// whose accept button the script presses; he gets up, stands revived for 3 s and runs on.
TEST_F(HeroScriptedRun, KnockedDownHeStandsUpKilledHeIsRevived) {
    constexpr int KnockedDown = 200, Killed = 500, Accepted = 680;
    fixtureSegment = FixtureServices::Flat;
    game::herotest::TestAttacker attacker;
    int healthBefore = 0, healthAfterKnockDown = 0, offered = -1, crystalsOffered = 0;
    Script script;
    // The offer's accept button: 249.5 x 131 design points of the 568 x 320 screen, in window pixels.
    script.Tap(Accepted, 499, 378);
    const int status = Run(script, 1000, [&](int frame, game::Character* hero) {
        if (hero == nullptr) return;
        game::RunStatistics& stats = game::RunStatistics::Instance();
        if (frame == KnockedDown) {
            healthBefore = stats.GetHealth();
            attacker.damage = 10;
            hero->OnAttacked(&attacker, BlowAt(hero, game::TargetZoneLegs, 0.2f));
            healthAfterKnockDown = stats.GetHealth();
        } else if (frame == Killed) {
            game::Inventory::Instance().Add(game::ProductCrystals, 1000);
            attacker.damage = 10 * stats.GetHealth();
            hero->OnAttacked(&attacker, BlowAt(hero, game::TargetZoneLegs, 0.2f));
        }
        if (offered < 0) {
            engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene();
            if (scene != nullptr && scene->getChildren() != nullptr)
                for (engine::CCObject* child : *scene->getChildren())
                    if (dynamic_cast<game::MessageBox*>(child) != nullptr) {
                        offered = frame;
                        crystalsOffered = game::Inventory::Instance().GetCount(game::ProductCrystals);
                    }
        }
    });
    ASSERT_EQ(status, 0);
    SCOPED_TRACE("states: " + VisitText(samples));
    const int last = static_cast<int>(samples.size());
    const float dt = Dt();

    // The knock-down: the hit hands him to the ragdoll in the same step; he lies at least the
    // knock-down's 0.2 s and at most ten times as long, gets up and runs on.
    const int down = FindState(samples, game::CharStateRagdoll);
    ASSERT_GT(down, 0);
    EXPECT_NEAR(samples[down].frame, KnockedDown + 1, 1);
    EXPECT_EQ(samples[down].previous, game::CharStateHit);
    EXPECT_EQ(healthAfterKnockDown, healthBefore - 10);
    const int up = EndOfVisit(samples, down);
    ASSERT_LT(up, last);
    EXPECT_EQ(samples[up].state, game::CharStateStandingUp);
    const float lying = static_cast<float>(up - down) * dt;
    EXPECT_GT(lying, 0.2f);
    EXPECT_LE(lying, 2.0f + dt);
    const int runs = EndOfVisit(samples, up);
    ASSERT_LT(runs, last);
    EXPECT_EQ(samples[runs].state, game::CharStateMove);
    EXPECT_GT(samples[runs + 30].position.x - samples[runs].position.x, 0.3f * RunSpeed * 30 * dt) << "runs on";

    // The killing blow: death hands him to the ragdoll at once; he stays down, and the offer
    // comes once the ragdoll has lain 2 s.
    const int dead = FindState(samples, game::CharStateRagdoll, runs);
    ASSERT_GT(dead, runs);
    EXPECT_NEAR(samples[dead].frame, Killed + 1, 1);
    EXPECT_EQ(samples[dead].previous, game::CharStateDeath);
    ASSERT_GT(offered, 0) << "no revive offer";
    EXPECT_NEAR(static_cast<float>(offered - samples[dead].frame) * dt, 2.0f, 0.1f);
    EXPECT_GE(crystalsOffered, 500);
    int i = dead;
    while (i < last && samples[i].frame <= Accepted) EXPECT_EQ(samples[i++].state, game::CharStateRagdoll) << "frame " << samples[i - 1].frame;

    // The accepted revive stands him up, and he stands revived for 3 s before running on, with his
    // health back and the revive paid for.
    const int standing = FindState(samples, game::CharStateStandingUp, dead);
    ASSERT_GT(standing, dead);
    const int revived = FindState(samples, game::CharStateResurrection, standing);
    ASSERT_GT(revived, standing);
    EXPECT_EQ(EndOfVisit(samples, standing), revived);
    const int again = EndOfVisit(samples, revived);
    ASSERT_LT(again, last);
    EXPECT_EQ(samples[again].state, game::CharStateMove);
    EXPECT_NEAR(static_cast<float>(again - revived) * dt, 3.0f, 3.0f * dt);
    EXPECT_EQ(game::RunStatistics::Instance().GetHealth(), healthBefore);
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), crystalsOffered - 500);
    EXPECT_GT(samples[last - 1].position.x - samples[again].position.x, 1.0f) << "runs on";
}

}  // namespace
