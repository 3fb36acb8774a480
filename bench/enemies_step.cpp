// Twenty enemies of mixed kinds fighting the hero on one world: the world is a real survival run,
// started as --survival starts it (the application, its services and a null renderer). Once the run
// is a few seconds in, the hero is stopped and twenty enemies of the thirteen kinds are put in front
// of him, on the ground and in the air, in the segment he stands on. Then a probe scheduled after
// the level times, at each frame, a number of whole level steps and, between them, as many bare
// Box2D steps of the same world (Box2D's default contact listener, the same iterations), and each
// enemy's own update once more on its own. Reported: µs per enemy per fixed step (goal at most 3 µs)
// and the level step against the bare step (goal at most 1.5 x), as medians of the paired steps.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSurvivalRun.h"
#include "PairedSamples.h"
#include "Engine/engine.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/ContactListener.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kWarmUpFrames = 240;
constexpr int kEnemies = 20;
constexpr int kStepsPerFrame = 4;
constexpr int kFrames = 240 + 600;

struct Samples {
    std::vector<double> level, bare, perEnemy;  // seconds per step; per enemy update
    double living = 0;
    int frames = 0;
};

class FightProbe : public engine::CCObject {
public:
    explicit FightProbe(Samples& samples) : m_samples(samples) {}
    ~FightProbe() override {
        for (game::Enemy* enemy : m_enemies) enemy->release();
    }

    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        game::Character* hero = game::GameController::Instance().GetHero();
        if (hero == nullptr || game::GameController::Instance().GetPauseCounter() != 0) return;
        // The hero outlasts the fight; he stands and strikes.
        game::RunStatistics::Instance().RefreshHealth();
        if (++m_frame < kWarmUpFrames) return;
        if (m_enemies.empty()) Spawn(hero);
        if (hero->GetCurrentStateId() == game::CharStateMove) hero->SetState(game::CharStateBattleIdle);
        if (m_frame % 8 == 0) hero->SetEvent(game::CharacterEvents::Attack);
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
        int living = 0;
        auto start = Clock::now();
        for (game::Enemy* enemy : m_enemies) {
            if (enemy->getParent() == nullptr) continue;
            enemy->Update(kStep);
            ++living;
        }
        auto end = Clock::now();
        if (living > 0) m_samples.perEnemy.push_back(std::chrono::duration<double>(end - start).count() / living);
        m_samples.living += living;
        ++m_samples.frames;
    }

private:
    void Spawn(game::Character* hero) {
        hero->SetState(game::CharStateBattleIdle);
        game::TileMap* segment = nullptr;
        for (game::TileMap* live : game::LevelSegmentStreamer::Instance().GetLiveSegments())
            if (live->getPositionX() <= hero->getPositionX()) segment = live;
        const int kinds[] = {game::EnemyOrc,    game::EnemyOgre,       game::EnemyGoblin,        game::EnemyGargoyle,
                             game::EnemySkeleton, game::EnemyTroll,    game::EnemySkeletalOgre,  game::EnemyZombie,
                             game::EnemyYeti,   game::EnemyDarkKnight, game::EnemyDarkEldar,     game::EnemyMeleeWasp,
                             game::EnemyRangedWasp};
        for (int i = 0; i < kEnemies; ++i) {
            const int kind = kinds[i % 13];
            auto context = std::make_unique<game::EnemyContext>();
            context->layer = game::IEnemyWorld::Instance().GetGameLayer();
            context->level = 3;
            game::Enemy* enemy = game::EnemyFactory::Instance().Create(kind, context);
            if (enemy == nullptr) continue;
            const bool flies = kind == game::EnemyGargoyle || kind == game::EnemyMeleeWasp || kind == game::EnemyRangedWasp;
            enemy->setPosition(engine::CCPoint(hero->getPositionX() + 80.0f + 25.0f * float(i),
                                               hero->getPositionY() + (flies ? 120.0f : 0.0f)));
            game::IEnemyWorld::Instance().AddObject(segment, enemy, 0);
            enemy->SyncBodyToNode();
            enemy->SetState(game::CharStateBattleIdle);
            enemy->retain();
            m_enemies.push_back(enemy);
        }
    }

    Samples& m_samples;
    b2ContactListener m_bare;
    std::vector<game::Enemy*> m_enemies;  // retained: timed while the level keeps them
    int m_frame = 0;
};

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double g_levelUs = 0, g_bareUs = 0, g_enemyUs = 0, g_living = 0;
benchsupport::PairedMedians g_paired;  // each level step with the bare step after it, in seconds

void BM_TwentyEnemiesFightingTheHero(benchmark::State& state) {
    Samples samples;
    for (auto _ : state) {
        auto* probe = new FightProbe(samples);
        benchsupport::SurvivalRunOptions options;
        options.frames = kFrames;
        options.before = [&] {
            engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
        };
        options.after = [&] {
            engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
        };
        const std::string failure = benchsupport::RunSurvival(options);
        probe->release();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    if (samples.level.empty() || samples.perEnemy.empty()) {
        state.SkipWithError("no fight was measured");
        return;
    }
    g_levelUs = 1e6 * Mean(samples.level);
    g_bareUs = 1e6 * Mean(samples.bare);
    g_enemyUs = 1e6 * Mean(samples.perEnemy);
    g_paired = benchsupport::MediansOfPairs(samples.level, samples.bare);
    state.counters["level_us_median"] = 1e6 * g_paired.measured;
    state.counters["bare_us_median"] = 1e6 * g_paired.baseline;
    state.counters["ratio_median"] = g_paired.ratio;
    g_living = samples.living / std::max(1, samples.frames);
    state.counters["level_us"] = g_levelUs;
    state.counters["bare_us"] = g_bareUs;
    state.counters["ratio"] = g_bareUs > 0 ? g_levelUs / g_bareUs : 0;
    state.counters["enemy_us"] = g_enemyUs;
    state.counters["enemies_on_stage"] = g_living;
}
BENCHMARK(BM_TwentyEnemiesFightingTheHero)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareUs > 0) {
        const double ratio = g_paired.ratio;
        std::printf("\n%.1f enemies on stage: %.2f us per enemy per fixed step (goal at most 3 us: %s); level step "
                    "%.1f us / bare Box2D step %.1f us, medians of %zu paired steps; median of the pairs' ratios "
                    "%.2f x (goal at most 1.5 x: %s); means %.1f / %.1f us\n",
                    g_living, g_enemyUs, g_enemyUs <= 3.0 ? "met" : "NOT met", 1e6 * g_paired.measured,
                    1e6 * g_paired.baseline, g_paired.pairs, ratio, ratio <= 1.5 ? "met" : "NOT met", g_levelUs,
                    g_bareUs);
    }
    benchmark::Shutdown();
    return 0;
}
