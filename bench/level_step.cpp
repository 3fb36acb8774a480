// The level's whole fixed step against the bare Box2D step of the same world.
//
// The world is a real survival run, started as --survival starts it (the application, its services
// and a null renderer): the segment streamer fills and releases segments ahead of and behind the
// running hero, with the real traps, pickables, enemies and obstacles the segments name. Once the
// run is a few seconds in, a probe scheduled after the level times, at each frame, a number of whole
// level steps (LevelBase::Update: removals, camera, streamer, every world object's update, the
// trigger placer, ambient sounds, power-up timers, the game controller with its physics step and the
// hero controller, statistics and sound) and, between them, as many bare Box2D steps of the same
// world with Box2D's default contact listener and the same iterations. The game's random numbers
// are seeded as a headless run seeds them, so every run plays the same. Reported: µs per step of
// both and their ratio; the goals are at most 1.5 x and at most 55 µs per level step.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Physics/ContactListener.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "tests/Support/FakePlatformService.h"
#include "tests/Support/MemorySecureStore.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kWarmUpFrames = 240;   // the run is under way: segments streamed, the hero at speed
constexpr int kStepsPerFrame = 10;   // timed pairs per frame
constexpr int kFrames = 240 + 600;

struct Samples {
    std::vector<double> level, bare;  // seconds per step
    double bodies = 0, contacts = 0, objects = 0, segments = 0;
    int frames = 0;
};

// Scheduled after the level: times its steps once the run is under way.
class StepProbe : public engine::CCObject {
public:
    explicit StepProbe(Samples& samples) : m_samples(samples) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        if (++m_frame < kWarmUpFrames) return;
        game::Character* hero = game::GameController::Instance().GetHero();
        if (game::GameController::Instance().GetPauseCounter() != 0 || hero == nullptr ||
            hero->GetCurrentStateId() == game::CharStateRagdoll)
            return;  // a paused or lost run steps nothing: not a step to measure
        b2World* world = game::PhysicsWorld::World();
        if (world == nullptr) return;
        using Clock = std::chrono::steady_clock;
        const int iterations = game::GameController::IterationCount();
        for (int i = 0; i < kStepsPerFrame; ++i) {
            auto start = Clock::now();
            level->Update(kStep);
            auto middle = Clock::now();
            world->SetContactListener(&m_bare);
            world->Step(kStep, iterations, iterations);
            auto end = Clock::now();
            world->SetContactListener(&game::ContactListener::Instance());
            m_samples.level.push_back(std::chrono::duration<double>(middle - start).count());
            m_samples.bare.push_back(std::chrono::duration<double>(end - middle).count());
        }
        ++m_samples.frames;
        m_samples.bodies += world->GetBodyCount();
        m_samples.contacts += world->GetContactCount();
        m_samples.objects += double(level->GetUpdateList().size());
        m_samples.segments += double(game::LevelSegmentStreamer::Instance().GetLiveSegments().size());
    }

private:
    Samples& m_samples;
    b2ContactListener m_bare;  // what a world without the game's layer calls: nothing
    int m_frame = 0;
};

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
        application.setRunOptions(options);
        // The same run every time, as a headless game plays it: the figures of two runs compare.
        game::Random::Seed(1);
        std::srand(1);
        auto* probe = new StepProbe(samples);
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
        const int status = application.run();
        engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
        probe->release();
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
