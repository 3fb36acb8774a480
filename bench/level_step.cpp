// The level's whole fixed step against the bare Box2D step of the same world.
//
// The world is a real survival run, started as --survival starts it (the application, its services
// and a null renderer), played by a script of strikes and jumps as the survival memory benchmark
// plays it: the segment streamer fills and releases segments ahead of and behind the running hero,
// with the real traps, pickables, enemies and obstacles the segments name. Once the run is a few
// seconds in, two probes scheduled around the game layer time the level's own fixed step of every
// frame (LevelBase::Update: removals, camera, streamer, every world object's update, the trigger
// placer, ambient sounds, power-up timers, the game controller with its physics step and the hero
// controller, statistics and sound) and, after it, one bare Box2D step of the same world with
// Box2D's default contact listener and the same iterations. The hero's health is given back after
// every frame so that the run goes on through its fights instead of ending at the revive offer. The
// game's random numbers are seeded as a headless run seeds them, so every run plays the same.
// Reported: µs per step of both and their ratio; the goals are at most 1.5 x and at most 55 µs per
// level step.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Level/GameController.h"
#include "Game/Level/GameLayer.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Physics/ContactListener.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "tests/Support/FakePlatformService.h"
#include "tests/Support/MemorySecureStore.h"

namespace {

constexpr float kStep = game::LevelBase::kStep;  // the level's own step
constexpr int kWarmUpFrames = 240;         // the run is under way: segments streamed, the hero at speed
constexpr int kFrames = kWarmUpFrames + 3600;  // a minute of play timed

struct Samples {
    std::vector<double> level, bare;  // seconds per step
    double bodies = 0, contacts = 0, objects = 0, segments = 0, metres = 0;
    int frames = 0;
};

using Clock = std::chrono::steady_clock;

bool RunUnderWay(game::LevelBase* level) {
    if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return false;
    game::Character* hero = game::GameController::Instance().GetHero();
    // A paused or lost run steps nothing: not a step to measure.
    return game::GameController::Instance().GetPauseCounter() == 0 && hero != nullptr &&
           hero->GetCurrentStateId() != game::CharStateRagdoll && game::PhysicsWorld::World() != nullptr;
}

// One Box2D step of the level's world with Box2D's default contact listener (what a world without
// the game's layer calls: nothing) and the level's iterations; seconds.
double TimeBareStep() {
    static b2ContactListener bare;
    b2World* world = game::PhysicsWorld::World();
    const int iterations = game::GameController::IterationCount();
    world->SetContactListener(&bare);
    const auto start = Clock::now();
    world->Step(kStep, iterations, iterations);
    const auto end = Clock::now();
    world->SetContactListener(&game::ContactListener::Instance());
    return std::chrono::duration<double>(end - start).count();
}

// Scheduled before the game layer, whose update is the level's fixed step: starts the clock.
class StepStart : public engine::CCObject {
public:
    void update(float) override {
        started = false;
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        if (++m_frame < kWarmUpFrames || !RunUnderWay(level)) return;
        started = true;
        // Every other frame the bare step comes first, so that neither step always finds the
        // caches warmed by the other.
        bareFirst = !bareFirst;
        if (bareFirst) bare = TimeBareStep();
        start = Clock::now();
    }
    bool started = false;
    bool bareFirst = false;
    double bare = 0;
    Clock::time_point start;

private:
    int m_frame = 0;
};

// Scheduled after the game layer: stops the clock, then times a bare step of the same world.
class StepEnd : public engine::CCObject {
public:
    StepEnd(Samples& samples, const StepStart& start) : m_samples(samples), m_start(start) {}
    void update(float) override {
        const auto end = Clock::now();
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (m_start.started && RunUnderWay(level)) {
            m_samples.level.push_back(std::chrono::duration<double>(end - m_start.start).count());
            m_samples.bare.push_back(m_start.bareFirst ? m_start.bare : TimeBareStep());
            b2World* world = game::PhysicsWorld::World();
            ++m_samples.frames;
            m_samples.bodies += world->GetBodyCount();
            m_samples.contacts += world->GetContactCount();
            m_samples.objects += double(level->GetUpdateList().size());
            m_samples.segments += double(game::LevelSegmentStreamer::Instance().GetLiveSegments().size());
        }
        if (level != nullptr) {
            game::RunStatistics::Instance().Heal(1000000);
            m_samples.metres = game::RunStatistics::Instance().GetDistance();
        }
    }

private:
    Samples& m_samples;
    const StepStart& m_start;
};

// Every 24 frames a tap (a strike); every eighth time a swipe up instead (a jump): the hero fights
// through the enemies that wait on the way instead of standing before the first one.
std::string WriteScript(const std::string& folder) {
    const std::string path = folder + "/run.txt";
    std::ofstream script(path);
    for (int f = 60, n = 0; f + 2 < kFrames; f += 24, ++n) {
        if (n % 8 == 7)
            script << f << " down 0 600 350\n" << f + 1 << " move 0 600 200\n" << f + 2 << " up 0 600 200\n";
        else
            script << f << " down 0 600 350\n" << f + 2 << " up 0 600 350\n";
    }
    return path;
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double g_levelUs = 0, g_bareUs = 0;

void BM_LevelFixedStepVsBareStep(benchmark::State& state) {
    Samples samples;
    for (auto _ : state) {
        char folder[] = "/tmp/quill-level-step-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        testsupport::ScopedPlatformService platform;
        game::SetWritableFolder(std::string(folder) + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        app::StartupServices services;
        app::AppDelegate application(services);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = true;
        options.frames = kFrames;
        options.inputScript = WriteScript(folder);
        application.setRunOptions(options);
        // The same run every time, as a headless game plays it: the figures of two runs compare.
        game::Random::Seed(1);
        std::srand(1);
        // Around the game layer's priority: the start is scheduled first, so it runs before the
        // game layer made later at the same priority.
        auto* start = new StepStart;
        auto* end = new StepEnd(samples, *start);
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(start, game::GameLayer::kUpdatePriority, false);
        scheduler->scheduleUpdateForTarget(end, game::GameLayer::kUpdatePriority + 1, false);
        const int status = application.run();
        scheduler->unscheduleUpdateForTarget(start);
        scheduler->unscheduleUpdateForTarget(end);
        start->release();
        end->release();
        game::LevelSession::Instance().LeaveLevel();
        game::ISecurePersister::SetInstance(nullptr);
        std::filesystem::remove_all(folder);
        if (status != 0) {
            state.SkipWithError("the survival run failed");
            return;
        }
    }
    if (samples.level.empty()) {
        state.SkipWithError("the level never ran a step to measure");
        return;
    }
    g_levelUs = 1e6 * Mean(samples.level);
    g_bareUs = 1e6 * Mean(samples.bare);
    const double frames = std::max(1, samples.frames);
    state.counters["level_us"] = g_levelUs;
    state.counters["level_median_us"] = 1e6 * Median(samples.level);
    state.counters["bare_us"] = g_bareUs;
    state.counters["bare_median_us"] = 1e6 * Median(samples.bare);
    state.counters["ratio"] = g_bareUs > 0 ? g_levelUs / g_bareUs : 0;
    state.counters["steps"] = double(samples.level.size());
    state.counters["bodies"] = samples.bodies / frames;
    state.counters["contacts"] = samples.contacts / frames;
    state.counters["world_objects"] = samples.objects / frames;
    state.counters["live_segments"] = samples.segments / frames;
    state.counters["metres_run"] = samples.metres;
}
BENCHMARK(BM_LevelFixedStepVsBareStep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareUs > 0) {
        const double ratio = g_levelUs / g_bareUs;
        std::printf("\nLevel fixed step %.1f us / bare Box2D step %.1f us: %.2f x (goal at most 1.5 x: %s); "
                    "%.1f us per level step (goal at most 55 us: %s)\n",
                    g_levelUs, g_bareUs, ratio, ratio <= 1.5 ? "met" : "NOT met", g_levelUs,
                    g_levelUs <= 55 ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
