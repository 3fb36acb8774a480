// Three minutes of game time of a headless survival run started as --survival starts it: the
// segments stream ahead of the running hero and are released behind him, and what the level holds
// (engine objects, nodes, bodies, segments, textures, world objects, ground bodies, enemies) does not
// grow with the distance run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/ParticleBatchNode.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Hero/Character.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Pickables/PickableFactory.h"
#include "Game/Traps/Trap.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Progress/RunStatistics.h"
#include "Support/GameWorld.h"
#include "Support/FakeServiceClients.h"

namespace {

using game::LevelSegmentStreamer;

int CountNodes(engine::CCNode* node) {
    int count = 1;
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* child : *children) count += CountNodes(static_cast<engine::CCNode*>(child));
    return count;
}

// What the running level holds at one moment.
struct Holdings {
    unsigned objects = 0;  // engine objects alive
    int nodes = 0;         // in the running scene
    int bodies = 0;
    int joints = 0;
    size_t segments = 0;
    size_t textures = 0;
    size_t worldObjects = 0;
    size_t segmentLists = 0;
    size_t groundLists = 0;
    size_t triggers = 0;
    int pauseables = 0;
    size_t traps = 0;
    size_t pickables = 0;  // built for the pools
    size_t enemies = 0;

    // Each count with what the chain may hold more at one moment than at another: about one
    // segment's worth, since the segments on stage differ in what they hold, and for the engine
    // objects and the nodes also about a screen of the zone's scenery, whose stretches (an arcade,
    // a fountain) differ in their number of pieces, each a sprite; and for each enemy more on stage at the busiest moment than
    // at the busiest moment of the first stretch, its figure's parts, bar and icon (engine objects,
    // nodes), its body, probe and ragdoll sensor, or its bones and their joints while it lies
    // (bodies, joints), and what flies with it (world objects). A count that grew with the distance
    // would be higher by many segments' worth.
    struct Count {
        double value;
        double slack;
        double perEnemy = 0;
    };
    std::map<std::string, Count> ByName() const {
        return {{"engine objects", {double(objects), 150 + 120, 150}},
                {"nodes", {double(nodes), 80 + 120, 80}},
                {"bodies", {double(bodies), 3 + 10, 10}},
                {"joints", {double(joints), 2 + 10, 10}},
                {"live segments", {double(segments), 1}},
                {"textures", {double(textures), 1}},
                {"world objects", {double(worldObjects), 4, 6}},
                {"segments with objects", {double(segmentLists), 1}},
                {"segments with ground", {double(groundLists), 1}},
                {"triggers", {double(triggers), 4}},
                {"pauseables", {double(pauseables), 4}},  // the traps on stage pause with the level
                {"traps", {double(traps), 4}},
                // A dry pool grows by 3, and the pools are still filling over the first stretches.
                {"pooled pickables", {double(pickables), 12}},
                {"enemies", {double(enemies), 6}}};
    }
};

Holdings Take(game::LevelBase* level) {
    Holdings h;
    h.objects = engine::CCObject::liveCount();
    if (engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene()) h.nodes = CountNodes(scene);
    if (b2World* world = game::PhysicsWorld::World()) {
        h.bodies = world->GetBodyCount();
        h.joints = world->GetJointCount();
    }
    h.segments = LevelSegmentStreamer::Instance().GetLiveSegments().size();
    h.textures = engine::CCTextureCache::sharedTextureCache()->count();
    h.worldObjects = level->GetObjectRegistry().GetUpdateList().size();
    h.segmentLists = level->GetObjectRegistry().GetObjectsBySegment().size();
    h.groundLists = level->GetGround().GetBySegment().size();
    if (game::CharacterTriggerPlacer* placer = level->GetTriggerPlacer()) h.triggers = placer->GetTriggers().size();
    h.pauseables = game::PauseRegistry::Instance().GetCount();
    h.traps = game::Trap::GetLiveCount();
    h.pickables = game::PickableFactory::Instance()->GetPooledCount();
    h.enemies = game::EnemyRegistry::Instance().GetEnemies().size();
    return h;
}

// Follows the segment chain after every frame (scheduled after the level): segments are known by
// where they start, which only grows along a run, so that a map reused at a freed address is not
// taken for an old one.
class ChainProbe : public engine::CCObject {
public:
    // The most of each count over each stretch [first, last) of appended segments.
    struct Stretch {
        int first, last;
    };
    explicit ChainProbe(std::vector<Stretch> stretches) : m_stretches(std::move(stretches)) {}

    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        const std::vector<game::TileMap*>& live = LevelSegmentStreamer::Instance().GetLiveSegments();
        if (live.empty()) return;
        const float front = live.front()->getPositionX();
        for (float x : m_starts)
            if (x < front) ++released;
        m_starts.clear();
        for (game::TileMap* segment : live) {
            const float x = segment->getPositionX();
            if (!m_seenAny || x > m_lastStart) {
                ++appended;
                m_lastStart = x;
                m_seenAny = true;
            }
            m_starts.push_back(x);
        }
        if (game::Character* hero = game::GameController::Instance().GetHero()) {
            heroOnFeet = hero->GetCurrentStateId() != game::CharStateRagdoll;
            // Knocked down he gets up again; dead (a fall, a blow his refreshed health did not
            // outlast) the run is over.
            if (hero->GetCurrentStateId() == game::CharStateDeath || game::RunStatistics::Instance().IsDead())
                heroDied = true;
            // A player who strikes steadily at the enemies in his way, and a hero who outlasts
            // their blows.
            if (++m_frame % 8 == 0) hero->SetEvent(game::CharacterEvents::Attack);
            game::RunStatistics::Instance().RefreshHealth();
        }
        cameraX = level->GetLayers().GetCameraNode()->getPositionX();
        // Counted while the hero is on his feet: knocked down by a trap, his ragdoll's bones and
        // joints are bodies of their own for a moment. The most over a stretch of segments, since
        // at any one moment the stage may hold an enemy or a stretch of scenery more or less.
        for (const Stretch& stretch : m_stretches) {
            if (appended < stretch.first || appended >= stretch.last || !heroOnFeet) continue;
            std::map<std::string, Holdings::Count>& most = taken[stretch.first];
            for (const auto& [name, count] : Take(level).ByName()) {
                auto it = most.find(name);
                if (it == most.end() || count.value > it->second.value) most[name] = count;
            }
        }
    }

    int appended = 0;
    int released = 0;
    bool heroOnFeet = false;
    bool heroDied = false;
    float cameraX = 0.f;
    std::map<int, std::map<std::string, Holdings::Count>> taken;  // by the first segment of the stretch

private:
    std::vector<Stretch> m_stretches;
    std::vector<float> m_starts;  // of the live segments of the last frame
    int m_frame = 0;
    float m_lastStart = 0.f;
    bool m_seenAny = false;
};

// Once the level runs, hands an effect to the particle batches without a layer of its own.
class EffectProbe : public engine::CCObject {
public:
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (done || level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        done = true;
        gameLayer = level->GetLayers().GetGameLayer();
        batchParent = AddEffect();
    }
    // The parent of the batch the effect went into, or null.
    static engine::CCNode* AddEffect() {
        game::ParticleSystemQuad* effect = game::ParticleSystemQuad::create("particles/crystal_pick.plist");
        if (effect == nullptr) return nullptr;
        game::ParticleBatchRegistry::Instance().Add(effect, 7, nullptr);
        engine::CCNode* batch = effect->getParent();
        return batch != nullptr ? batch->getParent() : nullptr;
    }
    bool done = false;
    engine::CCNode* gameLayer = nullptr;
    engine::CCNode* batchParent = nullptr;
};

class SurvivalRunTest : public testsupport::GameWorldTest {
protected:
    SurvivalRunTest() : GameWorldTest(12) {}
};

TEST_F(SurvivalRunTest, AnEffectGivenNoLayerGoesIntoTheRunningLevelsGameplayLayer) {
    testsupport::ScopedFakeClients clients;
    app::StartupServices services;
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.nullRenderer = true;
    options.frames = 120;
    application.setRunOptions(options);
    auto* probe = new EffectProbe();
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
    ASSERT_EQ(application.run(), 0);
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
    ASSERT_TRUE(probe->done) << "the level never ran";
    ASSERT_NE(probe->gameLayer, nullptr);
    EXPECT_EQ(probe->batchParent, probe->gameLayer);
    // The run started from the command line is recorded as survival from its first step.
    std::vector<std::string> recorded;
    for (const auto& e : clients.analytics.events) recorded.push_back(e.name);
    for (const auto& e : clients.ads.events) recorded.push_back(e.name);
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "SURVIVAL_STARTED_FIRST"), recorded.end());
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "STAGE_STARTED_FIRST_SURVIVAL"), recorded.end());
    for (const auto& name : recorded) EXPECT_EQ(name.find("ADVENTURE"), std::string::npos) << name;
    for (const auto& name : recorded) EXPECT_NE(name.rfind("STAGE_1_", 0), 0u) << name;
    // Without a level the effect's batch is made but goes nowhere.
    game::LevelSession::Instance().LeaveLevel();
    game::ParticleBatchRegistry::Instance().Clear();
    EXPECT_EQ(EffectProbe::AddEffect(), nullptr);
    EXPECT_EQ(game::ParticleBatchRegistry::Instance().GetBatchCount(), 1u);
    probe->release();
}

TEST_F(SurvivalRunTest, ThreeMinutesOfRunningStreamSegmentsAndHoldNoMoreAfterThriceTheDistance) {
    constexpr int kN = 5;
    app::StartupServices services;
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.nullRenderer = true;
    options.frames = 3 * 3600;  // three minutes at 60 frames a second
    application.setRunOptions(options);
    auto* probe = new ChainProbe({{kN, 2 * kN}, {3 * kN, 4 * kN}});
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
    const int status = application.run();
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
    ASSERT_EQ(status, 0);

    SCOPED_TRACE("appended " + std::to_string(probe->appended) + ", released " + std::to_string(probe->released));
    // Still running at the end: the hero never fell, and the view went the whole way.
    EXPECT_EQ(engine::CCDirector::sharedDirector()->getRunningScene(), game::LevelSession::Instance().GetCurrentLevel());
    EXPECT_FALSE(probe->heroDied);
    EXPECT_GT(probe->cameraX, 8000.f);  // less than a minute at full speed: he stops to fight
    EXPECT_GT(probe->appended, 4 * kN);
    EXPECT_GT(probe->released, 2 * kN);
    EXPECT_LE(probe->appended - probe->released, 6);  // live at the end

    ASSERT_EQ(probe->taken.size(), 2u);
    const auto& early = probe->taken.at(kN);
    const auto& late = probe->taken.at(3 * kN);
    const double moreEnemies = std::max(0.0, late.at("enemies").value - early.at("enemies").value);
    for (const auto& [name, before] : early) {
        const double after = late.at(name).value;
        if (std::getenv("SURVIVAL_RUN_TRACE")) std::printf("%-22s %8.0f %8.0f\n", name.c_str(), before.value, after);
        EXPECT_LE(after, before.value + before.slack + before.perEnemy * moreEnemies) << name << " grew with the distance run";
    }
    probe->release();
}

}  // namespace
