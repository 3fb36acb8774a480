// The hero's update per fixed level step (goal: at most 5 us), without the physics step: the hero
// of the generated resource pack, built in full with all his states, runs along a long flat
// ground with an enemy-free level, so each step is his state machine (the run state), the run
// distance, the node following the body, the figure's animation and his effects. The world is
// stepped between the timed updates, as the level does, but not timed, and so are the engine's
// timers and actions.
//
// Reported: microseconds per hero update (wall clock), and the same for the figure's animation
// step alone (FTCCharacter::Update on the same figure) as the baseline of what any character pays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Settings/KeychainWrapper.h"
#include "BenchScreen.h"
#include "Engine/engine.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"
#include "Platform/Desktop/FileSecureItemStore.h"

using namespace game;

namespace {

constexpr float Step = 0.0166f;  // seconds, the level's fixed step
constexpr int StepsPerIteration = 600;
constexpr float GroundLength = 100000.0f;  // metres

struct Stage {
    engine::NullRenderer renderer;
    std::string folder;
    std::string error;
    BatchNodeLayer* layer = nullptr;
    Character* hero = nullptr;
    std::unique_ptr<PhxEntity> ground;

    Stage() {
        benchsupport::StartDirector(&renderer, 1136, 640);
        benchsupport::ResetScreenUtils(benchsupport::kAssetScale);
        benchsupport::UseResourceFiles(std::string(QUILL_RESOURCES_DIR) + "/ipad/", {""});

        std::string tmpl = (std::filesystem::temp_directory_path() / "quill-bench-hero-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        folder = tmpl + "/";
        TextManager::Instance().SetLanguage(LanguageEnglish);
        EquipmentCatalogue::Instance().Init();
        ShopCatalogue::Instance().Init();
        SetWritableFolder(folder);
        ISecurePersister::SetInstance(
            std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(folder)));
        StartProgressServices();
        RunStatistics::Instance().Reset(false);

        TextureManager::Instance().AddAllToGroup(90, {"characters"});
        PhysicsWorld::Reset();
        // A segment of the usual tiles (16 design points) has been built before the hero.
        TileMap::TileSize = engine::CCSize(16.0f, 16.0f);
        TileMap::TileSizeInMetres = ScreenUtils::ScreenToPhysicsVector(TileMap::TileSize);
        ground = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
        PhxEnvironment floor(GroundLength, 0.5f, GroundLength / 2.0f - 10.0f, 0.0f);
        ground->CreateBody(floor);

        layer = BatchNodeLayer::create();
        layer->retain();
        hero = Character::create(layer);
        if (hero == nullptr) {
            error = "cannot build the hero (build the resource pack first)";
            return;
        }
        hero->retain();
        // Standing on the floor (its top is at 0.5 m; the body outline starts 0.05 H above the origin).
        PhysicsWorld::SetTransform(hero->GetBody(), b2Vec2(2.0f, 0.5f - 0.05f * TileMap::TileSizeInMetres.height), 0.0f);
        // Straight into the run, as after the start sequence.
        hero->SetState(CharStateMove);
        for (int i = 0; i < 120; ++i) StepOnce();
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    ~Stage() {
        if (hero != nullptr) hero->release();
        if (layer != nullptr) layer->release();
        FTCPrototypeCache::Clear();
        FTCSettings::ClearCache();
        TextureManager::Instance().ReleaseGroup(90);
        PhysicsWorld::Destroy();
        DestroyProgressServices();
        ISecurePersister::SetInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        benchsupport::StopDirector();
    }
    // What the frame does around the hero's update: the engine's timers and actions (the ground
    // probe's follower among them) and the physics step.
    static void AroundTheHero() {
        engine::CCDirector::sharedDirector()->getScheduler()->update(Step);
        PhysicsWorld::Step(Step, 8, 3);
    }
    void StepOnce() {
        hero->Update(Step);
        AroundTheHero();
    }
};

void BM_HeroUpdatePerStep(benchmark::State& state) {
    Stage stage;
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double heroSeconds = 0.0;
    double figureSeconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < StepsPerIteration; ++i) {
            const auto start = Clock::now();
            stage.hero->Update(Step);
            heroSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            Stage::AroundTheHero();
        }
        // The figure's own step on the same figure, for comparison.
        FTCCharacter* figure = stage.hero->GetSkeleton();
        const auto start = Clock::now();
        for (int i = 0; i < StepsPerIteration; ++i) figure->Update(Step);
        figureSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        steps += StepsPerIteration;
    }
    const double perStep = heroSeconds / static_cast<double>(steps) * 1e6;
    state.counters["hero_us_per_step"] = perStep;
    state.counters["figure_us_per_step"] = figureSeconds / static_cast<double>(steps) * 1e6;
    state.counters["goal_met"] = perStep <= 5.0 ? 1 : 0;
    state.counters["state"] = stage.hero->GetCurrentStateId();  // 1: he ran all along
    state.counters["metres_run"] = stage.hero->GetBody()->GetPosition().x;
    state.SetLabel("goal <= 5 us per hero update, physics step excluded");
}

}  // namespace

BENCHMARK(BM_HeroUpdatePerStep)->Unit(benchmark::kMillisecond)->Iterations(20);
