// One fixed step of a busy stretch of level: the hero, 200 crystals in view with the magnet on,
// 10 traps of ten kinds and 20 projectiles in flight, each object updated as the level does, then
// the magnet and immortality timers and the physics step. The crystals come and go as a level's do,
// at the busiest rate the generated levels have: placed by the pickable loader from the pools in
// segments of 20, a segment dropped and a new one placed every 2 s (10 crystals a second), each in
// a column of its own ahead of the hero's torso. The torso moves on a column per segment, so the
// columns come into the magnet's reach in turn, fly and are picked up (10 a second) before their
// segment is dropped; the rest wait in view, uncollected, for the magnet to reach them.
// (Counted from the generated segments at the hero's 8 m/s, 7.1 tiles a second: no segment places
// more than 6 crystals a second of running, 2.6 on average, and no second of any level passes
// more than 10 crystals.)
// The stretch keeps to the screen: after every 10 segments the torso and the waiting crystals step
// back together by the 10 columns it ran (no crystal is in flight then), as a camera following the
// hero would. The baseline steps the same physics world alone; the ratio is what the traps,
// pickables and projectiles cost on top of Box2D.
// The stretch stands in a running scene, as in a level: the crystals' figures leave their poses to
// the posing pass the director runs before each drawing, which is timed and reported beside the
// step, per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "BenchScreen.h"
#include "PairedSamples.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Pickables/Pickable.h"
#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/LevelFramework/BombProjectile.h"
#include "Game/LevelFramework/HomingProjectile.h"
#include "Game/LevelFramework/SpearProjectile.h"
#include "Game/LevelFramework/StoneProjectile.h"
#include "Game/Traps/LevelShapes.h"
#include "Game/Traps/RotatingTrap.h"
#include "Game/Traps/Trap.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

constexpr float kStep = 0.0166f;
constexpr int kSegments = 10;            // of crystals, in view at once
constexpr int kCrystalsPerSegment = 20;  // 200 crystals
constexpr int kSegmentSteps = 120;       // 2 s: 10 crystals placed, and 10 picked up, a second
// The stretch fits the screen (568 x 320 points): the columns 16 points apart, the torso running one
// a segment (0.133 points a step), a column's crystals close enough for the magnet's reach to pass
// over them in 74 steps.
constexpr float kColumnSpacing = 16.0f;
constexpr float kCrystalSpacing = 6.5f;  // within a column
// A new column comes this far ahead of the torso: the magnet reaches it 1084 steps later and its
// last crystal is picked up 1191 steps after placing, before its segment is dropped at 1200; one
// column's flights end before the next one's begin, so none is in flight at a segment's change.
constexpr float kPlaceAhead = 344.5f;
constexpr float kTorsoX = 30.0f;   // at the start of each 10 segments
constexpr float kTorsoY = 110.0f;  // the columns' middle
constexpr int kProjectiles = 20;
constexpr int kRelaunch = 20;  // steps: the projectiles are launched again

class BenchHost : public ILevelObjectHost {
public:
    BatchNodeLayer* GetObjectLayer() override { return layer; }
    BatchNodeLayer* GetSegmentLayer(TileMap*) override { return layer; }
    // As the level: on its layer, in the update list and in its segment's list.
    void AddLevelObject(TileMap* segment, GameObject* object, int z) override {
        if (object->getParent() == nullptr) layer->addChild(object, z);
        object->retain();
        objects.push_back(object);
        bySegment[segment].push_back(object);
    }
    // As the level drops a segment: off the stage, out of the update list, back to its pool.
    void DropSegment(TileMap* segment) {
        auto it = bySegment.find(segment);
        if (it == bySegment.end()) return;
        for (GameObject* object : it->second) {
            if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
            object->OnRemove();
            objects.erase(std::find(objects.begin(), objects.end(), object));
            object->release();
        }
        bySegment.erase(it);
    }
    engine::CCSize GetTileSize() override { return engine::CCSize(36.0f, 36.0f); }
    engine::CCNode* GetHudLayer() override { return nullptr; }
    void QueueHudLife(int) override {}
    CharacterBase* GetHero() override { return reinterpret_cast<CharacterBase*>(this); }  // asked for presence
    engine::CCPoint GetHeroTorsoPosition() override { return torso; }
    bool IsHeroVulnerable() override { return true; }
    b2Body* GetHeroBody() override { return heroBody; }
    void ShakeCamera(float, const engine::CCPoint&, float) override {}
    void MoveCameraToHeroAt(float, const engine::CCPoint&) override {}
    int GetGameMode() override { return 1; }
    int GetZone() override { return 2; }
    int GetPauseCounter() override { return 0; }

    BatchNodeLayer* layer = nullptr;
    std::vector<GameObject*> objects;  // the update list, in the order added
    std::map<TileMap*, std::vector<GameObject*>> bySegment;
    engine::CCPoint torso{kTorsoX, kTorsoY};
    b2Body* heroBody = nullptr;
};

// Segment keys: the bench's segments have no tile maps, only their place in the level's lists.
TileMap* SegmentKey(int index) { return reinterpret_cast<TileMap*>(static_cast<uintptr_t>(index + 1) * 64); }

struct Busy {
    BenchHost host;
    std::unique_ptr<PickableLoader> pickables;
    std::unique_ptr<TrapLoader> traps;
    std::unique_ptr<PhxEntity> ground;
    std::vector<std::unique_ptr<ProjectileDef>> kinds;
    std::vector<std::pair<ProjectileDef*, std::unique_ptr<Projectile>>> flying;
    int steps = 0;
    int placedSegments = 0;  // segments of crystals placed so far; the last kSegments are in view
    bool warnedFlight = false;
    TileMap* const trapSegment = SegmentKey(-1);

    void Build() {
        PhysicsWorld::Reset();
        RotatingTrap::ClearSpritePool();
        host.layer = BatchNodeLayer::create();
        host.layer->retain();
        // On the screen of a running scene, as the level's objects are.
        engine::CCScene* scene = engine::CCScene::create();
        scene->addChild(host.layer);
        engine::CCDirector::sharedDirector()->runWithScene(scene);
        engine::CCDirector::sharedDirector()->drawSceneWithDelta(0.0f);
        ILevelObjectHost::SetCurrent(&host);
        BodyDesc floor;
        floor.BodyDef().type = b2_staticBody;
        floor.AddBox(40.0f, 0.5f, b2Vec2(10.0f, -0.5f), 0.0f);
        floor.CurrentFixture().filter.categoryBits = Collision::Ground;
        floor.CurrentFixture().filter.maskBits = Collision::GroundMask;
        ground = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
        ground->CreateBody(floor);
        BodyDesc hero;
        hero.BodyDef().type = b2_dynamicBody;
        hero.BodyDef().position = b2Vec2(3.0f, 2.0f);
        hero.BodyDef().gravityScale = 0.0f;
        hero.AddBox(0.4f, 0.9f, b2Vec2(0, 0), 0);
        hero.CurrentFixture().filter.categoryBits = Collision::Hero;
        hero.CurrentFixture().filter.maskBits = Collision::HeroMask;
        host.heroBody = PhysicsWorld::CreateBody(hero.BodyDef());
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.9f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.filter.categoryBits = Collision::Hero;
        fixture.filter.maskBits = Collision::HeroMask;
        host.heroBody->CreateFixture(&fixture);

        pickables = std::make_unique<PickableLoader>(&host);
        pickables->Reset();
        for (int i = 0; i < kSegments; ++i) PlaceSegment();

        // Ten kinds, the arms of two pieces. The trunk and the stone have their trigger on the hero's
        // body, which sets nothing off (a trigger answers characters only): they wait, held.
        traps = std::make_unique<TrapLoader>(&host);
        struct Placed {
            const char* name;
            const char* props;
            bool triggered;
        };
        const Placed placed[] = {{"saw", "length:2", false},         {"rotatingsaw", "", false},
                                 {"movingsaw", "", false},           {"rotatingblades", "length:2", false},
                                 {"smasher", "", false},             {"fallingtrunk", "", true},
                                 {"rollingstone", "", true},         {"beartrap", "", false},
                                 {"spear", "", false},               {"projectile", "", false}};
        int i = 0;
        for (const Placed& trap : placed) {
            const engine::CCPoint at(150.0f + 40.0f * static_cast<float>(i++), 40.0f);
            GroundObject::Properties properties{{GroundObject::kValue, trap.name},
                                                {GroundObject::kTileSize, "{2,1}"},
                                                {GroundObject::kProps, trap.props}};
            if (trap.triggered) {
                properties[9] = "{96,64}";
                properties[8] = "{0,0}";
            }
            traps->CreateTrap(std::make_shared<GroundObject>(GroundObject::Trap, at, at, trapSegment, properties));
        }
        traps->LinkTriggers();
        kinds.push_back(std::make_unique<StoneProjectile>("Troll/enemy_troll_stone.png", "", 0.4f, 170.0f, 15.0f, 10.0f, 0.5f));
        kinds.push_back(std::make_unique<SpearProjectile>("enemy_goblin_spear.png", "", engine::CCPoint(0.3f, 0.3f),
                                                          engine::CCPoint(-0.3f, 0.0f), 180.0f, 10.0f, 0.02f));
        kinds.push_back(std::make_unique<BombProjectile>("enemy_goblin_grenade.png", "", 0.3f, 15.0f, 2.0f, -10.0f, 0.5f, 10.0f));
        kinds.push_back(std::make_unique<HomingProjectile>("star_back.png", "", 0.05f, 180.0f, 6.0f, -0.2f, 0.2f, 1.5f));
        for (int p = 0; p < kProjectiles; ++p) {
            ProjectileDef* kind = kinds[static_cast<size_t>(p) % kinds.size()].get();
            flying.emplace_back(kind, kind->Launch(nullptr, nullptr));
            b2Body* body = flying.back().second->entity->GetBody();
            body->SetTransform(b2Vec2(8.0f + 0.5f * static_cast<float>(p), 4.0f), 0.0f);
        }
        Magnet::Reset();
        Immortality::Reset();
        Magnet::StartDelayed(0.01f);
        Immortality::StartDelayed(0.01f);
    }

    // The crystals that have their figure: all of them, or the bench measures bare nodes.
    int CrystalsWithFigures() const {
        int count = 0;
        for (GameObject* object : host.objects)
            if (object->GetName() == Crystal::kTypeName)
                count += static_cast<Crystal*>(object)->GetFigure() != nullptr ? 1 : 0;
        return count;
    }

    // A segment of crystals as the loader places it: a column of 20 ahead of the torso (the first
    // ones as if the torso had run past their spots), shifted by half a spacing every other 10
    // segments so that crystals handed out again seldom come back to the spot they left.
    void PlaceSegment() {
        const float behind = static_cast<float>(std::max(0, kSegments - 1 - placedSegments));
        const float x = host.torso.x + kPlaceAhead - kColumnSpacing * behind;
        const float shift = (placedSegments / kSegments) % 2 == 0 ? 0.0f : 0.5f * kCrystalSpacing;
        const float bottom = kTorsoY - 0.5f * kCrystalSpacing * static_cast<float>(kCrystalsPerSegment - 1);
        TileMap* segment = SegmentKey(placedSegments);
        for (int i = 0; i < kCrystalsPerSegment; ++i) {
            const engine::CCPoint at(x, bottom + shift + kCrystalSpacing * static_cast<float>(i));
            pickables->CreatePickable(std::make_shared<GroundObject>(
                GroundObject::Pick, at, at, segment, GroundObject::Properties{{GroundObject::kValue, "crystal1"}}));
        }
        ++placedSegments;
    }

    // The torso runs a column per segment; after 10 it steps back with the waiting crystals.
    void RunTorso() {
        const int lapSteps = kSegments * kSegmentSteps;
        const int intoLap = steps % lapSteps;
        host.torso.x = kTorsoX + kColumnSpacing * static_cast<float>(intoLap) / static_cast<float>(kSegmentSteps);
        if (intoLap != 0) return;
        const float lap = kColumnSpacing * static_cast<float>(kSegments);
        for (Crystal* crystal : std::vector<Crystal*>(Crystal::GetUncollected())) {
            // A flight's start would stay behind: the timing above keeps every crystal waiting here.
            if (crystal->IsFlying() && !warnedFlight) {
                std::fprintf(stderr, "a crystal is in flight as the stretch steps back: the figures are off\n");
                warnedFlight = true;
            }
            crystal->setPosition(crystal->getPosition() - engine::CCPoint(lap, 0.0f));
        }
    }

    void Relaunch() {
        for (auto& [kind, projectile] : flying) {
            b2Body* body = projectile->entity->GetBody();
            body->SetTransform(b2Vec2(8.0f, 4.0f), 0.0f);
            body->SetLinearVelocity(b2Vec2(-5.0f, 0.0f));
        }
    }

    // One step as the level runs it, without the world step (kept apart for a profile).
    [[gnu::noipa]] void UpdateObjects() {
        ++steps;
        RunTorso();
        if (steps % kSegmentSteps == 0) {
            host.DropSegment(SegmentKey(placedSegments - kSegments));
            PlaceSegment();
        }
        if (steps % kRelaunch == 0) Relaunch();
        if (Magnet::GetRemaining() < 1.0f) Magnet::StartDelayed(0.01f);
        for (GameObject* object : host.objects) object->Update(kStep);
        for (auto& [kind, projectile] : flying) kind->Update(kStep, *projectile);
        Magnet::UpdateTimer(kStep);
        Immortality::UpdateTimer(kStep);
    }

    void Tear() {
        for (auto& [kind, projectile] : flying) kind->Kill(*projectile);
        flying.clear();
        kinds.clear();
        while (!host.bySegment.empty()) host.DropSegment(host.bySegment.begin()->first);
        pickables.reset();
        traps.reset();
        ground.reset();
        RotatingTrap::ClearSpritePool();
        host.layer->release();
        ILevelObjectHost::SetCurrent(nullptr);
    }
};

engine::NullRenderer g_renderer;

// The crystals' figure and the traps' pictures come from the zone's sheet of the generated pack and
// the projectiles' from the characters' sheet, loaded as the level loads them, and the traps' outlines from the level's shapes.
void Setup() {
    benchsupport::StartDirector(&g_renderer, 1136, 640);
    benchsupport::ResetScreenUtils(benchsupport::kAssetScale);
    benchsupport::UseResourceFiles(std::string(QUILL_RESOURCES_DIR) + "/ipad/", {""});
    TextureManager::Instance().AddAllToGroup(90, {"city", "characters"});
    ElementContainer* shapes = LevelShapes::Instance();
    if (!shapes->IsInited()) {
        shapes->SetInited();
        SvgLoader::Load("level.svg", *shapes);
    }
}

void BM_BareWorldStep(benchmark::State& state) {
    Setup();
    Busy busy;
    busy.Build();
    for (auto _ : state) PhysicsWorld::Step(kStep, 8, 8);
    busy.Tear();
}
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond);

// A step and the posing its frame's drawing does: the game's work of a frame.
void BM_BusyLevelStep(benchmark::State& state) {
    Setup();
    Busy busy;
    busy.Build();
    for (auto _ : state) {
        busy.UpdateObjects();
        PhysicsWorld::Step(kStep, 8, 8);
        FTCPosingPass::Run();
    }
    busy.Tear();
}
BENCHMARK(BM_BusyLevelStep)->Unit(benchmark::kMicrosecond);

// The two sides' world steps apart, so that a profile (callgrind's instruction counts, steadier
// than the clock on a busy machine) tells them apart.
[[gnu::noipa]] void StepBareWorld() { PhysicsWorld::Step(kStep, 8, 8); }
[[gnu::noipa]] void StepBusyWorld() { PhysicsWorld::Step(kStep, 8, 8); }

double g_ratio = 0, g_stepUs = 0, g_posingUs = 0, g_bareUs = 0, g_figures = 0;
benchsupport::PairedMedians g_paired;  // each iteration's 50 busy steps with its 50 bare ones, µs a step

// Both in one run: the busy step's cost over the bare world's (goal at most 1.5, and 55 µs a step),
// and apart from the step, the posing pass before each frame's drawing.
void BM_BusyOverBareRatio(benchmark::State& state) {
    Setup();
    Busy busy;
    busy.Build();
    for (int i = 0; i < 60; ++i) {  // past the first plays (the idle loop's sound is read then)
        busy.UpdateObjects();
        StepBusyWorld();
        FTCPosingPass::Run();
    }
    using Clock = std::chrono::steady_clock;
    double bare = 0, busyTime = 0, posing = 0;
    const int32_t pickedBefore = RunStatistics::Instance().GetPickedCrystals();
    const FTCPosingPass::Counts posedBefore = FTCPosingPass::GetCounts();
    double waiting = 0;  // uncollected crystals, summed over the steps
    std::vector<double> bareSamples, busySamples;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) StepBareWorld();
        auto t1 = std::chrono::steady_clock::now();
        bare += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bareSamples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / 50);
        const double busyBefore = busyTime;
        for (int i = 0; i < 50; ++i) {
            const auto stepStart = Clock::now();
            busy.UpdateObjects();
            StepBusyWorld();
            const auto stepEnd = Clock::now();
            FTCPosingPass::Run();
            const auto posed = Clock::now();
            busyTime += std::chrono::duration<double, std::micro>(stepEnd - stepStart).count();
            waiting += static_cast<double>(Crystal::GetUncollected().size());
            posing += std::chrono::duration<double, std::micro>(posed - stepEnd).count();
        }
        busySamples.push_back((busyTime - busyBefore) / 50);
    }
    g_paired = benchsupport::MediansOfPairs(busySamples, bareSamples);
    state.counters["ratio_median"] = g_paired.ratio;
    state.counters["us_per_step_median"] = g_paired.measured;
    state.counters["ratio"] = busyTime / bare;
    state.counters["figures"] = busy.CrystalsWithFigures();
    // Every crystal placed is picked up at the end of its flight: 20 every 120 steps.
    state.counters["pickups_per_step"] = static_cast<double>(RunStatistics::Instance().GetPickedCrystals() - pickedBefore) /
                                         (50.0 * static_cast<double>(state.iterations()));
    state.counters["us_per_step"] = busyTime / (50.0 * static_cast<double>(state.iterations()));
    const double frames = 50.0 * static_cast<double>(state.iterations());
    // The crystals in view: waiting for the magnet, and posed for each frame (the waiting ones and
    // those in flight; a picked-up crystal has stopped its animation).
    state.counters["waiting_crystals"] = waiting / frames;
    state.counters["figures_posed_per_frame"] =
        static_cast<double>(FTCPosingPass::GetCounts().figures - posedBefore.figures) / frames;
    g_ratio = busyTime / bare;
    g_stepUs = busyTime / frames;
    g_posingUs = posing / frames;
    g_bareUs = bare / frames;
    g_figures = busy.CrystalsWithFigures();
    state.counters["draw_posing_us_per_frame"] = g_posingUs;
    state.counters["ratio_with_draw_posing"] = (busyTime + posing) / bare;
    busy.Tear();
}
BENCHMARK(BM_BusyOverBareRatio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareUs > 0) {
        std::printf("\nBusy step %.1f us / bare Box2D step %.1f us, medians of %zu paired runs of 50 steps; median of "
                    "the pairs' ratios %.2f x (goal at most 1.5 x: %s); %.1f us per step (goal at most 55 us: %s); "
                    "means %.1f / %.1f us (%.2f x); %.0f crystals with figures\n",
                    g_paired.measured, g_paired.baseline, g_paired.pairs, g_paired.ratio,
                    g_paired.ratio <= 1.5 ? "met" : "NOT met", g_paired.measured, g_paired.measured <= 55 ? "met" : "NOT met",
                    g_stepUs, g_bareUs, g_ratio, g_figures);
        // Posing the figures is the drawing's work; shown so that nothing the step did is lost.
        std::printf("Figures posed for drawing (left by the step for the pass before each drawing): %.1f us per frame; "
                    "the step and this pass together %.1f us: %.2f x the bare step\n",
                    g_posingUs, g_stepUs + g_posingUs, (g_stepUs + g_posingUs) / g_bareUs);
    }
    benchmark::Shutdown();
    return 0;
}
