// A headless survival run driven by a timed input script (--input): the game starts straight into
// a survival run of the generated resource pack, the script's swipes, taps and two-finger holds
// reach the hero through the touch control, and a probe on the engine's scheduler writes down the
// hero's state and body position after every frame. The test checks the order of his states and
// the heights and lengths that his jump speed, gravity and the slide time give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/IFallState.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/TileMap.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/FakePlatformService.h"
#include "Support/TempDir.h"

namespace {

using game::CharacterStateId;

// What the hero was at the end of one frame.
struct Sample {
    int frame = 0;
    int state = 0;
    b2Vec2 position{0.0f, 0.0f};  // the current body's, metres
    b2Vec2 velocity{0.0f, 0.0f};
    bool attacking = false;
};

// Writes down the hero after every frame; scheduled on the engine's scheduler, after the level.
class Probe : public engine::CCObject {
public:
    void update(float) override {
        // The menu's loading puts the characters' sheet into the textures that live as long as the
        // program; a run started from the command line skips the menu.
        if (m_frame == 0) {
            game::TextureManager::Instance().AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
            // And the shop's preview segment has been built by then, which leaves its tile size
            // (256-pixel tiles, 36 design points) for the hero's bodies.
            game::TileMap::TileSize = engine::CCSize(36.0f, 36.0f);
            game::TileMap::TileSizeInMetres = game::ScreenUtils::ScreenToPhysicsVector(game::TileMap::TileSize);
        }
        ++m_frame;
        game::Character* hero = game::GameController::Instance().GetHero();
        if (hero == nullptr) return;
        if (std::getenv("HERO_RUN_TRACE") && !m_hooked && hero->GetGroundProbe()) {
            m_hooked = true;
            std::printf("tile %.3f x %.3f m, hero %.1f x %.1f pts\n", game::TileMap::TileSizeInMetres.width, game::TileMap::TileSizeInMetres.height, hero->getContentSize().width, hero->getContentSize().height);
            int* frame = &m_frame;
            hero->GetGroundProbe()->AddContactHandlerForKind(1, [frame, hero](b2Contact*, game::PhxEntity*, game::PhxEntity*) {
                std::printf("frame %d ground contact in state %d\n", *frame, hero->GetCurrentStateId());
            });
        }
        Sample s;
        s.frame = m_frame;
        s.state = hero->GetCurrentStateId();
        if (b2Body* body = hero->GetBody()) {
            s.position = body->GetPosition();
            s.velocity = body->GetLinearVelocity();
        }
        s.attacking = hero->IsAttacking();
        if (std::getenv("HERO_RUN_TRACE") && (m_frame % 10 == 0 && m_frame > 300 && m_frame < 420)) {
            for (b2ContactEdge* e = hero->GetBody()->GetContactList(); e; e = e->next) {
                if (!e->contact->IsTouching()) continue;
                b2Fixture* f = e->contact->GetFixtureA()->GetBody() == hero->GetBody() ? e->contact->GetFixtureB() : e->contact->GetFixtureA();
                auto* rec = reinterpret_cast<game::FixtureUserData*>(f->GetUserData().pointer);
                std::printf("frame %d touches kind %d category %x\n", m_frame, rec && rec->entity ? rec->entity->GetKind() : -1, f->GetFilterData().categoryBits);
            }
            if (game::PhxEntity* probe = hero->GetGroundProbe()) {
                b2Body* b = probe->GetBody();
                for (b2ContactEdge* e = b ? b->GetContactList() : nullptr; e; e = e->next) {
                    b2Fixture* f = e->contact->GetFixtureA()->GetBody() == b ? e->contact->GetFixtureB() : e->contact->GetFixtureA();
                    auto* rec = reinterpret_cast<game::FixtureUserData*>(f->GetUserData().pointer);
                    auto* mine = reinterpret_cast<game::FixtureUserData*>((e->contact->GetFixtureA()->GetBody() == b ? e->contact->GetFixtureA() : e->contact->GetFixtureB())->GetUserData().pointer);
                    std::printf("  probe contact touching %d enabled %d other kind %d cat %x mask %x; mine rec %p\n", e->contact->IsTouching(), e->contact->IsEnabled(), rec && rec->entity ? rec->entity->GetKind() : -1, f->GetFilterData().categoryBits, f->GetFilterData().maskBits, (void*)mine);
                }
                if (b) { int n = 0; for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) { ++n; b2AABB box = game::PhysicsWorld::FixtureBounds(f); std::printf("  fixture %d cat %x mask %x sensor %d box (%.2f,%.2f)-(%.2f,%.2f)\n", n, f->GetFilterData().categoryBits, f->GetFilterData().maskBits, f->IsSensor(), box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);} }
                std::printf("frame %d probe enabled %d at (%.2f, %.2f) v %.2f active %d\n", m_frame, b ? b->IsEnabled() : -1, b ? b->GetPosition().x : 0, b ? b->GetPosition().y : 0, b ? b->GetLinearVelocity().y : 0, hero->IsGroundProbeActive());
            }
        }
        samples.push_back(s);
    }
    std::vector<Sample> samples;

private:
    int m_frame = 0;
    bool m_hooked = false;
};

class MemorySecureStore : public game::ISecurePersister {
public:
    void BeginUpdate() override {}
    void EndUpdate() override {}
    std::string GetString(const std::string& key) override { return m_entries.count(key) ? m_entries[key] : ""; }
    bool SetString(const std::string& key, const std::string& value) override {
        m_entries[key] = value;
        return true;
    }
    int32_t GetInt(const std::string& key, int32_t fallback) override {
        return m_entries.count(key) ? std::atoi(m_entries[key].c_str()) : fallback;
    }
    bool SetInt(const std::string& key, int32_t value) override { return SetString(key, std::to_string(value)); }

private:
    std::map<std::string, std::string> m_entries;
};

// States in the order they came, each once per visit.
std::vector<int> Visits(const std::vector<Sample>& samples) {
    std::vector<int> visits;
    for (const Sample& s : samples)
        if (visits.empty() || visits.back() != s.state) visits.push_back(s.state);
    return visits;
}

// The first sample index at or after `from` in `state`, or -1.
int FindState(const std::vector<Sample>& samples, int state, size_t from = 0) {
    for (size_t i = from; i < samples.size(); ++i)
        if (samples[i].state == state) return static_cast<int>(i);
    return -1;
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

class HeroScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        game::SetWritableFolder(m_data.path().string() + "/");
        game::ISecurePersister::SetInstance(std::make_unique<MemorySecureStore>());
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        game::Random::SeedForTesting(7);
    }
    void TearDown() override {
        game::LevelSession::Instance().LeaveLevel();
        engine::CCDirector::sharedDirector()->resetForTesting();
        game::ISecurePersister::SetInstance(nullptr);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }
    // Runs the game headless for `frames` frames with the script; the probe sees every frame.
    int Run(const std::string& script, int frames) {
        const std::string path = m_data.path().string() + "/input.txt";
        std::ofstream(path) << script;
        app::StartupServices services;
        app::AppDelegate application(services);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = true;
        options.frames = frames;
        options.inputScript = path;
        application.setRunOptions(options);
        m_probe = new Probe();
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_probe, 1000, false);
        const int status = application.run();
        engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_probe);
        return status;
    }

    testsupport::TempDir m_data;
    testsupport::ScopedPlatformService m_platform;
    Probe* m_probe = nullptr;
};

// A swipe of one finger over two frames (frame pixels, y down), a tap and a two-finger hold.
std::string Swipe(int frame, bool up) {
    const int to = up ? 200 : 500;
    return std::to_string(frame) + " down 0 600 350\n" + std::to_string(frame + 1) + " move 0 600 " +
           std::to_string(to) + "\n" + std::to_string(frame + 2) + " up 0 600 " + std::to_string(to) + "\n";
}
std::string Tap(int frame) {
    return std::to_string(frame) + " down 0 600 350\n" + std::to_string(frame + 2) + " up 0 600 350\n";
}
std::string Hold(int frame, int frames) {
    return std::to_string(frame) + " down 0 500 350\n" + std::to_string(frame + 1) + " down 1 700 350\n" +
           std::to_string(frame + frames) + " up 1 700 350\n" + std::to_string(frame + frames + 1) + " up 0 500 350\n";
}

TEST_F(HeroScriptedRun, SwipesTapsAndHoldsDriveTheHeroThroughHisStates) {
    std::string script = "# the run starts with the lightning, then:\n";
    script += Swipe(300, true);   // jump
    script += Swipe(318, true);   // and once more in the air
    script += Swipe(420, false);  // slide
    script += Tap(540);           // strike
    script += Hold(620, 40);      // stop while held
    ASSERT_EQ(Run(script, 800), 0);
    const std::vector<Sample>& samples = m_probe->samples;
    ASSERT_FALSE(samples.empty()) << "no hero in the survival run";

    if (std::getenv("HERO_RUN_TRACE")) {
        for (size_t i = 0; i < samples.size(); ++i)
            if (i == 0 || samples[i].state != samples[i - 1].state || i % 20 == 0)
                std::printf("frame %d state %d at (%.3f, %.3f) v (%.2f, %.2f)%s\n", samples[i].frame, samples[i].state,
                            samples[i].position.x, samples[i].position.y, samples[i].velocity.x, samples[i].velocity.y,
                            samples[i].attacking ? " attacking" : "");
    }
    const std::vector<int> visits = Visits(samples);
    std::string seen;
    for (int s : visits) seen += std::to_string(s) + " ";
    SCOPED_TRACE("states: " + seen);
    ASSERT_GE(visits.size(), 2u);
    EXPECT_EQ(visits[0], game::CharStateStartGame);
    EXPECT_EQ(visits[1], game::CharStateMove);

    // The jump: from the run, 26.5 m/s up under the world's gravity and the body's damping.
    const int jump = FindState(samples, game::CharStateJump);
    ASSERT_GT(jump, 0);
    EXPECT_EQ(samples[jump - 1].state, game::CharStateMove);
    const float takeOff = samples[jump - 1].position.y;
    float apex = takeOff;
    int apexAt = jump;
    for (int i = jump; i < jump + 60 && i < static_cast<int>(samples.size()); ++i) {
        if (samples[i].position.y > apex) apex = samples[i].position.y, apexAt = i;
    }
    (void)apexAt;
    const float dt = engine::CCDirector::sharedDirector()->getAnimationInterval();
    const float expectedApex = ApexHeight(26.5f, game::PhysicsWorld::Gravity, 1.5f, dt);
    // The second swipe came in the air: the apex lies above a single jump's.
    EXPECT_GT(apex - takeOff, expectedApex);

    // The slide: 1.1 s on the low body at the run speed.
    const int slide = FindState(samples, game::CharStateSlide, jump);
    ASSERT_GT(slide, 0);
    int slideEnd = slide;
    while (slideEnd < static_cast<int>(samples.size()) && samples[slideEnd].state == game::CharStateSlide) ++slideEnd;
    const float slideTime = static_cast<float>(slideEnd - slide) * dt;
    EXPECT_NEAR(slideTime, 1.1f, 2.0f * dt);
    EXPECT_NEAR(samples[slideEnd - 1].position.x - samples[slide - 1].position.x, 8.0f * slideTime, 0.6f);
    EXPECT_EQ(samples[slideEnd].state, game::CharStateMove);

    // The strike runs while the hero runs on.
    const bool struck = std::any_of(samples.begin() + slideEnd, samples.end(), [](const Sample& s) { return s.attacking; });
    EXPECT_TRUE(struck);

    // The hold stops him (no enemy has him in range), letting go runs on.
    const int stop = FindState(samples, game::CharStateRunningIdle, slideEnd);
    ASSERT_GT(stop, 0);
    EXPECT_GE(FindState(samples, game::CharStateMove, stop), stop);
}

}  // namespace
