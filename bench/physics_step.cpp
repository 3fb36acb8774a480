// One fixed level step of a representative running world (a stretch of ground outlines, the hero
// with his probe, enemies, level triggers, pickables, projectiles and moving traps), stepped as a
// bare Box2D world and as the same world built and stepped through the game's physics layer
// (entities, fixture records, the contact listener with owner notification and handlers, the
// deferred-change wrapper). The ratio of the two is what the physics layer costs: both worlds are
// stepped by turns in one benchmark, and the medians of the paired steps and of their ratios are
// printed, which a loaded machine moves far less than the ratio of the two benchmarks' means
// (printed beside them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PairedSamples.h"

#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhxPickable.h"
#include "Game/Physics/PhxProjectile.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"

using namespace game;

namespace {

constexpr float Step = 0.0166f;  // seconds
constexpr int Iterations = 8;
constexpr float StretchLength = 60.0f;  // metres of ground, then the hero starts over

// What every body of the world is, whichever way it is built.
struct BodyPlan {
    enum Shape { Box, Circle, Polygon } shape;
    b2BodyType type;
    b2Vec2 position;
    b2Vec2 half{0.5f, 0.5f};
    float radius = 0.5f;
    std::vector<b2Vec2> points;
    uint16_t category, mask;
    bool sensor = false;
    int kind;
};

std::vector<BodyPlan> RepresentativeWorld() {
    std::vector<BodyPlan> plans;
    for (int i = 0; i < 20; ++i) {  // ground outlines, 3 m each, a step every other one
        const float x = 3.0f * static_cast<float>(i);
        const float top = (i % 2) ? 1.2f : 1.0f;
        plans.push_back({BodyPlan::Polygon, b2_staticBody, {0, 0}, {0, 0}, 0, {{x, 0}, {x + 3, 0}, {x + 3, top}, {x, top}},
                         0x0200, 0x4542, false, PhxKindGround});
    }
    plans.push_back({BodyPlan::Box, b2_dynamicBody, {2, 2.5f}, {0.4f, 0.9f}, 0, {}, 0x0040, 0xCE02, false, PhxKindHero});
    plans.push_back({BodyPlan::Box, b2_dynamicBody, {2, 1.6f}, {0.1f, 0.3f}, 0, {}, 0x0040, 0x0200, false,
                     PhxKindCharacterProbe});
    for (int i = 0; i < 8; ++i)
        plans.push_back({BodyPlan::Box, b2_dynamicBody, {8.0f + 6.0f * static_cast<float>(i), 2.5f}, {0.4f, 0.9f}, 0,
                         {}, 0x0400, 0x0A02, false, PhxKindEnemy});
    for (int i = 0; i < 20; ++i)
        plans.push_back({BodyPlan::Box, b2_staticBody, {1.5f + 3.0f * static_cast<float>(i), 2.0f}, {0.3f, 0.6f}, 0,
                         {}, 0x0800, 0x0440, true, PhxKindTrigger});
    for (int i = 0; i < 30; ++i)
        plans.push_back({BodyPlan::Circle, b2_staticBody, {1.0f + 2.0f * static_cast<float>(i), 2.2f}, {0, 0}, 0.2f, {},
                         0x8000, 0x0040, true, PhxKindPickable});
    for (int i = 0; i < 4; ++i)
        plans.push_back({BodyPlan::Circle, b2_dynamicBody, {10.0f + 12.0f * static_cast<float>(i), 6.0f}, {0, 0}, 0.15f,
                         {}, 0x4000, 0x0240, false, PhxKindProjectile});
    for (int i = 0; i < 2; ++i)
        plans.push_back({BodyPlan::Box, b2_kinematicBody, {20.0f + 20.0f * static_cast<float>(i), 3.0f}, {1.0f, 0.2f},
                         0, {}, 0x2000, 0x0100, false, PhxKindTrap});
    return plans;
}

// Keeps the hero running right and starts the stretch over at its end; the same in both worlds.
void DriveHero(b2Body* hero, b2Body* probe) {
    if (hero->GetPosition().x > StretchLength - 2.0f) {
        hero->SetTransform(b2Vec2(2, 2.5f), 0);
        probe->SetTransform(b2Vec2(2, 1.6f), 0);
    }
    hero->SetLinearVelocity(b2Vec2(8.0f, hero->GetLinearVelocity().y));
    probe->SetLinearVelocity(hero->GetLinearVelocity());
}

// The world as bare Box2D bodies; hands back the hero and his probe.
void BuildBareWorld(b2World& world, b2Body*& hero, b2Body*& probe) {
    world.SetAllowSleeping(false);
    std::vector<b2Body*> bodies;
    for (const BodyPlan& s : RepresentativeWorld()) {
        b2BodyDef def;
        def.type = s.type;
        def.position = s.position;
        def.fixedRotation = s.kind == PhxKindHero || s.kind == PhxKindEnemy;
        def.bullet = s.kind == PhxKindProjectile || s.kind == PhxKindCharacterProbe;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (s.shape == BodyPlan::Box) {
            polygon.SetAsBox(s.half.x, s.half.y);
            fd.shape = &polygon;
        } else if (s.shape == BodyPlan::Polygon) {
            polygon.Set(s.points.data(), static_cast<int>(s.points.size()));
            fd.shape = &polygon;
        } else {
            circle.m_radius = s.radius;
            fd.shape = &circle;
        }
        fd.isSensor = s.sensor;
        fd.filter.categoryBits = s.category;
        fd.filter.maskBits = s.mask;
        body->CreateFixture(&fd);
        if (body->GetType() == b2_dynamicBody && body->GetMass() == 0.0f) {
            b2MassData mass{1.0f, b2Vec2(0, 0), 0.0f};
            body->SetMassData(&mass);
        }
        bodies.push_back(body);
    }
    hero = bodies[20];
    probe = bodies[21];
}

void BM_BareWorldStep(benchmark::State& state) {
    b2World world(b2Vec2(0, -60));
    b2Body* hero = nullptr;
    b2Body* probe = nullptr;
    BuildBareWorld(world, hero, probe);
    for (auto _ : state) {
        DriveHero(hero, probe);
        world.Step(Step, Iterations, Iterations);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareWorldStep);

// An owner that counts what it hears, as game objects react to contacts.
class CountingObject : public GameObject {
public:
    CountingObject() : GameObject(nullptr) {}
    void OnBeginContact(PhxEntity*, b2Contact*) override { ++begins; }
    void OnPreSolve(PhxEntity*, b2Contact*) override { ++preSolves; }
    long begins = 0, preSolves = 0;
};

// The same world built through the game's physics layer (PhysicsWorld's), its owners counting what
// they hear and the triggers' and pickables' handlers counting into `handled`.
struct GameWorld {
    std::vector<std::unique_ptr<CountingObject>> owners;
    std::vector<std::unique_ptr<PhxEntity>> entities;
    long handled = 0;
    b2Body* hero = nullptr;
    b2Body* probe = nullptr;

    GameWorld() {
        PhysicsWorld::Reset();
        for (const BodyPlan& s : RepresentativeWorld()) {
            std::unique_ptr<BodyDesc> desc;
            switch (s.kind) {
                case PhxKindGround: desc = std::make_unique<PhxEnvironment>(s.points); break;
                case PhxKindHero:
                case PhxKindEnemy:
                    desc = std::make_unique<PhxCharacter>(1.0f);
                    desc->AddBox(s.half.x, s.half.y, b2Vec2(0, 0), 0);
                    desc->CurrentFixture().filter.categoryBits = s.category;
                    desc->CurrentFixture().filter.maskBits = s.mask;
                    desc->BodyDef().linearDamping = 0.0f;
                    desc->BodyDef().angularDamping = 0.0f;
                    break;
                case PhxKindCharacterProbe:
                    desc = std::make_unique<PhxSensor>(s.half, s.category, s.mask, 1.0f);
                    break;
                case PhxKindTrigger: desc = std::make_unique<PhxCharacterTrigger>(s.half, b2Vec2(0, 0), true); break;
                case PhxKindPickable: desc = std::make_unique<PhxPickable>(s.radius); break;
                case PhxKindProjectile:
                    desc = std::make_unique<PhxProjectile>(s.radius, b2Vec2(0, 0), 1.0f, true);
                    break;
                default: desc = std::make_unique<PhxTrapBody>(s.type, s.half, s.mask, 0.0f); break;
            }
            desc->BodyDef().position = s.position;
            IContactListener* owner = nullptr;
            if (s.kind != PhxKindGround) {
                owners.push_back(std::make_unique<CountingObject>());
                owner = owners.back().get();
            }
            auto entity = std::make_unique<PhxEntity>(s.kind, owner);
            if (s.kind == PhxKindTrigger || s.kind == PhxKindPickable)
                entity->AddContactHandlerForKind(PhxKindHero, [this](b2Contact*, PhxEntity*, PhxEntity*) { ++handled; });
            entity->CreateBody(*desc);
            entities.push_back(std::move(entity));
        }
        hero = entities[20]->GetBody();
        probe = entities[21]->GetBody();
    }
    ~GameWorld() {
        entities.clear();
        PhysicsWorld::Destroy();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
};

void BM_GameWorldStep(benchmark::State& state) {
    GameWorld game;
    for (auto _ : state) {
        DriveHero(game.hero, game.probe);
        PhysicsWorld::Step(Step, Iterations, Iterations);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["handlers/step"] = benchmark::Counter(static_cast<double>(game.handled) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GameWorldStep);

benchsupport::PairedMedians g_paired;  // seconds a step, the game's against the bare

// Both worlds driven alike and stepped by turns, each step timed: the pairs' medians.
void BM_PairedSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    b2World bare(b2Vec2(0, -60));
    b2Body* bareHero = nullptr;
    b2Body* bareProbe = nullptr;
    BuildBareWorld(bare, bareHero, bareProbe);
    GameWorld game;
    std::vector<double> gameSeconds, bareSeconds;
    for (auto _ : state) {
        // Which goes first changes each time, so neither always follows the other's cache state.
        const bool gameFirst = gameSeconds.size() % 2 == 0;
        double seconds[2] = {0, 0};  // game, bare
        for (int turn = 0; turn < 2; ++turn) {
            const bool stepGame = (turn == 0) == gameFirst;
            const auto start = Clock::now();
            if (stepGame) {
                DriveHero(game.hero, game.probe);
                PhysicsWorld::Step(Step, Iterations, Iterations);
            } else {
                DriveHero(bareHero, bareProbe);
                bare.Step(Step, Iterations, Iterations);
            }
            seconds[stepGame ? 0 : 1] = std::chrono::duration<double>(Clock::now() - start).count();
        }
        gameSeconds.push_back(seconds[0]);
        bareSeconds.push_back(seconds[1]);
    }
    g_paired = benchsupport::MediansOfPairs(gameSeconds, bareSeconds);
    state.counters["game_us_median"] = 1e6 * g_paired.measured;
    state.counters["bare_us_median"] = 1e6 * g_paired.baseline;
    state.counters["ratio_median"] = g_paired.ratio;
}
BENCHMARK(BM_PairedSteps);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void PrintRatio() const {
        if (g_paired.pairs == 0) return;
        std::printf("\nGame physics step %.2f us / bare Box2D step %.2f us, medians of %zu paired steps; median of "
                    "the pairs' ratios %.2f x (goal at most 1.5 x: %s)",
                    1e6 * g_paired.measured, 1e6 * g_paired.baseline, g_paired.pairs, g_paired.ratio,
                    g_paired.ratio <= 1.5 ? "met" : "NOT met");
        auto bare = m_times.find("BM_BareWorldStep");
        auto game = m_times.find("BM_GameWorldStep");
        if (bare != m_times.end() && game != m_times.end() && bare->second > 0)
            std::printf("; ratio of the benchmarks' means %.2f x", game->second / bare->second);
        std::printf("\n");
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
