// A survival run of each zone over a segment of the test's own that holds the zone's obstacle kinds
// in a row with goblin workers between them, drawn headless: the picture of each zone is written to
// the build folder (obstacles_<zone>.png), the level holds the obstacles and the workers, and its
// gallows' cart wheels lie mirrored at random only outside caves and swamps. A second
// run of each zone follows the hero over the whole row: a slide begun before each obstacle he meets
// on the ground ends at its slide-reset sensor, he climbs onto it, runs on its top or on the deck of
// a bridge, and never passes through one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Obstacles/BridgeObstacle.h"
#include "Game/Obstacles/EndTotem.h"
#include "Game/Obstacles/Gallows.h"
#include "Game/Obstacles/Obstacle.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Obstacles/StaticObstacle.h"
#include "Game/Obstacles/Worker.h"
#include "Support/GameWorld.h"

namespace {

constexpr const char* kFolder = "obstacles";

// A survival run of one zone that streams only that zone's showcase segment after the start piece.
class ShowcaseServices : public app::StartupServices {
public:
    ShowcaseServices(int zone, std::string segment) : m_zone(zone), m_segment(std::move(segment)) {}
    void StartSurvivalRun() override {
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(QUILL_TEST_FIXTURES) + "/obstacles");
        game::TilesetRegistry::Instance().AddSpecial(kFolder, {m_segment});
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::LoadLevelData();
        game::LevelSession::Instance().StartSurvival(m_zone, 0);
    }

private:
    int m_zone;
    std::string m_segment;
};

// Streams the showcase once the level runs, and counts what it holds at the last frame.
class ShowcaseProbe : public engine::CCObject {
public:
    explicit ShowcaseProbe(std::string segment) : m_segment(std::move(segment)) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || game::GameController::Instance().GetHero() == nullptr) return;
        if (!m_selected) {
            game::LevelSegmentStreamer& streamer = game::LevelSegmentStreamer::Instance();
            streamer.ClearTilesetSelection();
            streamer.SelectTilesets(kFolder, {m_segment});
            m_selected = true;
        }
        statics = gallows = workers = 0;
        for (game::GameObject* object : level->GetObjectRegistry().GetUpdateList()) {
            statics += dynamic_cast<game::StaticObstacle*>(object) != nullptr ? 1 : 0;
            gallows += dynamic_cast<game::Gallows*>(object) != nullptr ? 1 : 0;
            workers += dynamic_cast<game::Worker*>(object) != nullptr ? 1 : 0;
        }
    }
    int statics = 0, gallows = 0, workers = 0;

private:
    std::string m_segment;
    bool m_selected = false;
};

// The body's fixtures' bounding box (metres), skin left out.
b2AABB BodyBox(const b2Body* body) {
    b2AABB box{};
    bool first = true;
    for (const b2Fixture* f = body != nullptr ? body->GetFixtureList() : nullptr; f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2AABB part{};
        f->GetShape()->ComputeAABB(&part, body->GetTransform(), 0);
        const float skin = f->GetShape()->m_radius;
        part.lowerBound += b2Vec2(skin, skin);
        part.upperBound -= b2Vec2(skin, skin);
        if (first)
            box = part;
        else
            box.Combine(part);
        first = false;
    }
    return box;
}

// What the hero did at one obstacle of the showcase.
struct Meeting {
    std::string kind;     // the object's name
    bool bridge = false;
    b2AABB box{};         // its ground box, metres
    float slideReset = 0.0f;  // x of its slide-reset sensor, metres
    bool slid = false;        // a slide was begun before it
    float slideEnd = -1.0f;   // where the hero's front was when he left that slide for his run (x, metres)
    bool climbed = false;     // he entered his climb at its left face
    bool onTop = false;       // he stood on its top
    bool through = false;     // he was inside its box (or under a bridge's deck)
    bool passed = false;      // he got beyond its right end
};

// Follows the hero over the obstacles of the showcase's first copy, and begins a slide 3.5 m before
// each slide-reset sensor that he reaches running on the ground.
class CrossingProbe : public engine::CCObject {
public:
    explicit CrossingProbe(std::string segment) : m_segment(std::move(segment)) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        game::Character* hero = game::GameController::Instance().GetHero();
        if (level == nullptr || hero == nullptr || hero->GetBody() == nullptr) return;
        if (!m_selected) {
            game::LevelSegmentStreamer& streamer = game::LevelSegmentStreamer::Instance();
            streamer.ClearTilesetSelection();
            streamer.SelectTilesets(kFolder, {m_segment});
            m_selected = true;
        }
        for (game::GameObject* object : level->GetObjectRegistry().GetUpdateList()) {
            auto* obstacle = dynamic_cast<game::Obstacle*>(object);
            if (obstacle == nullptr || dynamic_cast<game::EndTotem*>(obstacle) != nullptr) continue;
            // The showcase's first copy (the streamer may bring it again behind).
            const game::TileMap* segment = obstacle->GetContext().segment;
            if (segment == nullptr || segment->GetName().find(m_segment) == std::string::npos) continue;
            if (m_firstX < 0.0f) m_firstX = segment->getPositionX();
            if (segment->getPositionX() != m_firstX) continue;
            if (meetings.count(obstacle->GetId()) != 0 || obstacle->GetCollisionBody() == nullptr) continue;
            Meeting& m = meetings[obstacle->GetId()];
            m.kind = obstacle->GetContext().origin;
            m.bridge = dynamic_cast<game::BridgeObstacle*>(obstacle) != nullptr;
            m.box = BodyBox(obstacle->GetCollisionBody()->GetBody());
            if (const game::PhxEntity* sensor = obstacle->GetSlideResetSensor())
                m.slideReset = sensor->GetBody()->GetPosition().x;
        }
        const b2AABB me = BodyBox(hero->GetBody());
        const float x = hero->GetBody()->GetPosition().x;
        const int state = hero->GetCurrentStateId();
        for (auto& [id, m] : meetings) {
            const bool over = x > m.box.lowerBound.x && x < m.box.upperBound.x;
            if (state == game::CharStateClimb && x > m.box.lowerBound.x - 1.5f && x < m.box.lowerBound.x + 0.5f)
                m.climbed = true;
            if (over && me.lowerBound.y > m.box.upperBound.y - 0.15f) m.onTop = true;
            // Deep inside, not the skin of a contact; under a bridge's deck is through it too.
            const bool sunk = me.lowerBound.y < m.box.upperBound.y - 0.5f;
            if (over && sunk && (m.bridge || me.upperBound.y > m.box.lowerBound.y + 0.5f)) m.through = true;
            if (me.lowerBound.x > m.box.upperBound.x) m.passed = true;
            if (m.bridge || m.slid) continue;
            const float before = m.slideReset - x;
            if (state == game::CharStateMove && before > 3.0f && before < 3.5f && me.lowerBound.y < m.box.lowerBound.y + 0.2f) {
                if (game::HeroController* input = game::HeroController::Instance()) input->OnSwipe(game::SwipeDirection::Down);
                m.slid = true;
                m_sliding = id;
            }
        }
        if (m_sliding != 0 && m_lastState == game::CharStateSlide && state != game::CharStateSlide) {
            meetings[m_sliding].slideEnd = me.upperBound.x;
            m_sliding = 0;
        }
        m_lastState = state;
        JumpGaps(hero);
    }
    // The player's other part: a jump where the ground ahead ends.
    static void JumpGaps(game::Character* hero) {
        if (hero->GetCurrentStateId() != game::CharStateMove) return;
        const b2Vec2 at = hero->GetBody()->GetPosition();  // his feet
        if (!GroundBelow(b2Vec2(at.x + 1.6f, at.y + 0.5f)))
            if (game::HeroController* input = game::HeroController::Instance()) input->OnSwipe(game::SwipeDirection::Up);
    }
    // Whether ground (of any segment or obstacle) lies within 3.5 m below the point.
    static bool GroundBelow(const b2Vec2& from) {
        struct Hit : b2RayCastCallback {
            bool found = false;
            float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
                if (fixture->IsSensor() || (fixture->GetFilterData().categoryBits & game::Collision::Ground) == 0) return -1;
                found = true;
                return fraction;
            }
        } hit;
        game::PhysicsWorld::World()->RayCast(&hit, from, from - b2Vec2(0.0f, 3.5f));
        return hit.found;
    }

    std::map<int, Meeting> meetings;  // by object id

private:
    std::string m_segment;
    bool m_selected = false;
    float m_firstX = -1.0f;  // where the first copy starts (design points)
    int m_sliding = 0;
    int m_lastState = 0;
};

class ZoneShowcase : public testsupport::GameWorldTest, public ::testing::WithParamInterface<int> {
protected:
    ZoneShowcase() : GameWorldTest(3) {}
};

TEST_P(ZoneShowcase, TheZonesObstaclesAndWorkersStandInTheRun) {
    const int zone = GetParam();
    const char* names[] = {"", "city", "forest", "cave", "swamp"};
    const std::string segment = "O00" + std::to_string(zone);
    const std::string shot = std::string(QUILL_BUILD_DIR) + "/obstacles_" + names[zone] + ".png";
    std::filesystem::remove(shot);

    ShowcaseServices services(zone, segment);
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.frames = 330;  // the hero before the first kinds, with workers between them
    options.screenshot = shot;
    application.setRunOptions(options);
    auto* probe = new ShowcaseProbe(segment);
    engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
    scheduler->scheduleUpdateForTarget(probe, 1000, false);
    const int status = application.run();
    scheduler->unscheduleUpdateForTarget(probe);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GE(probe->statics, 2) << names[zone];
    EXPECT_EQ(probe->gallows, 1) << names[zone];
    EXPECT_GE(probe->workers, 3) << names[zone];
    probe->release();

    // The level's gallows laid the cart wheels at its feet mirrored at random outside caves and swamps.
    ASSERT_FALSE(game::Gallows::Variants().empty());
    const auto& foot = game::Gallows::Variants()[0].parts.at(game::ComplexObstacle::kBottomLeft);
    ASSERT_FALSE(foot.groups.empty());
    const auto& wheels = foot.groups[0].candidates;
    ASSERT_EQ(wheels.size(), 2u);
    const bool askew = zone != game::LevelCave && zone != game::LevelSwamp;
    EXPECT_EQ(wheels[0].randomFlipX, askew) << names[zone];
    EXPECT_EQ(wheels[0].randomFlipY, askew) << names[zone];
    EXPECT_EQ(wheels[1].randomFlipX, askew) << names[zone];
    EXPECT_FALSE(wheels[1].randomFlipY) << names[zone];
}

TEST_P(ZoneShowcase, TheHeroClimbsOverEveryObstacleAndASlideBeforeOneEndsAtItsSensor) {
    const int zone = GetParam();
    const std::string segment = "O00" + std::to_string(zone);
    ShowcaseServices services(zone, segment);
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.nullRenderer = true;
    options.frames = 2400;
    application.setRunOptions(options);
    auto* probe = new CrossingProbe(segment);
    engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
    scheduler->scheduleUpdateForTarget(probe, 1000, false);
    const int status = application.run();
    scheduler->unscheduleUpdateForTarget(probe);
    const std::map<int, Meeting> meetings = probe->meetings;
    probe->release();
    ASSERT_EQ(status, 0);

    ASSERT_GE(meetings.size(), 8u);
    int slides = 0, climbs = 0, bridges = 0;
    for (const auto& [id, m] : meetings) {
        SCOPED_TRACE(m.kind);
        EXPECT_TRUE(m.passed) << "the hero never got past it";
        EXPECT_FALSE(m.through) << "the hero passed through it";
        EXPECT_TRUE(m.onTop) << "the hero never ran on it";
        if (m.bridge) {
            ++bridges;
            continue;
        }
        climbs += m.climbed ? 1 : 0;
        if (!m.slid) continue;
        ++slides;
        // Without the sensor the slide would have carried him up to the obstacle's face.
        EXPECT_NEAR(m.slideEnd, m.slideReset, 0.6f) << "the slide did not end at the sensor";
        EXPECT_LT(m.slideEnd, m.box.lowerBound.x - 0.3f);
        EXPECT_TRUE(m.climbed) << "the hero did not climb it after his slide";
    }
    // Most obstacles stand close together, so the hero meets only some of them from the ground.
    EXPECT_GE(slides, 1);
    EXPECT_GE(climbs, 2);
    EXPECT_EQ(bridges, 2);  // the whole one and the broken one
}

INSTANTIATE_TEST_SUITE_P(EveryZone, ZoneShowcase,
                         ::testing::Values(game::LevelCity, game::LevelForest, game::LevelCave, game::LevelSwamp));

}  // namespace
