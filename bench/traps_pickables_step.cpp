// One fixed step of a busy stretch of level: the hero, 200 crystals in view with the magnet on,
// 10 traps of mixed kinds and 20 projectiles in flight, each object updated as the level does,
// then the magnet and immortality timers and the physics step. The baseline steps the same physics
// world alone; the ratio is what the traps, pickables and projectiles cost on top of Box2D.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchScreen.h"
#include "Engine/engine.h"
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
#include "Game/LevelFramework/BombProjectile.h"
#include "Game/LevelFramework/HomingProjectile.h"
#include "Game/LevelFramework/SpearProjectile.h"
#include "Game/LevelFramework/StoneProjectile.h"
#include "Game/Traps/Trap.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

constexpr float kStep = 0.0166f;
constexpr int kCrystals = 200;
constexpr int kProjectiles = 20;
constexpr int kRestock = 20;  // steps: crystals are placed again before their flights end

class BenchHost : public ILevelObjectHost {
public:
    BatchNodeLayer* GetObjectLayer() override { return layer; }
    BatchNodeLayer* GetSegmentLayer(TileMap*) override { return layer; }
    void AddLevelObject(TileMap*, GameObject* object, int) override {
        object->retain();
        objects.push_back(object);
        if (object->GetName() == "Pickable::Crystal") crystals.push_back(object);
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
    std::vector<GameObject*> objects;
    std::vector<GameObject*> crystals;
    engine::CCPoint torso{100.0f, 60.0f};
    b2Body* heroBody = nullptr;
};

struct Busy {
    BenchHost host;
    std::unique_ptr<PickableLoader> pickables;
    std::unique_ptr<TrapLoader> traps;
    std::vector<std::unique_ptr<ProjectileDef>> kinds;
    std::vector<std::pair<ProjectileDef*, std::unique_ptr<Projectile>>> flying;
    std::vector<engine::CCPoint> spots;
    int steps = 0;

    void Build() {
        PhysicsWorld::Reset();
        host.layer = BatchNodeLayer::create();
        host.layer->retain();
        ILevelObjectHost::SetCurrent(&host);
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
        for (int i = 0; i < kCrystals; ++i) {  // in view, most of them within the magnet's reach
            const engine::CCPoint at(100.0f + 2.0f * static_cast<float>(i % 100), 40.0f + 30.0f * static_cast<float>(i / 100));
            spots.push_back(at);
            pickables->CreatePickable(std::make_shared<GroundObject>(GroundObject::Pick, at, at, nullptr,
                                                                     GroundObject::Properties{{0, "crystal1"}}));
        }
        traps = std::make_unique<TrapLoader>(&host);
        const char* names[] = {"spear", "beartrap", "groundspears", "projectile", "traptrigger"};
        for (int i = 0; i < 10; ++i) {
            const engine::CCPoint at(150.0f + 40.0f * static_cast<float>(i), 40.0f);
            traps->CreateTrap(std::make_shared<GroundObject>(GroundObject::Trap, at, at, nullptr,
                                                             GroundObject::Properties{{0, names[i % 5]}, {18, "{2,1}"}}));
        }
        traps->LinkTriggers();
        kinds.push_back(std::make_unique<StoneProjectile>("stone.png", "", 0.4f, 170.0f, 15.0f, 10.0f, 0.5f));
        kinds.push_back(std::make_unique<SpearProjectile>("spear.png", "", engine::CCPoint(0.3f, 0.3f),
                                                          engine::CCPoint(-0.3f, 0.0f), 180.0f, 10.0f, 0.02f));
        kinds.push_back(std::make_unique<BombProjectile>("bomb.png", "", 0.3f, 15.0f, 2.0f, -10.0f, 0.5f, 10.0f));
        kinds.push_back(std::make_unique<HomingProjectile>("star.png", "", 0.05f, 180.0f, 6.0f, -0.2f, 0.2f, 1.5f));
        for (int i = 0; i < kProjectiles; ++i) {
            ProjectileDef* kind = kinds[static_cast<size_t>(i) % kinds.size()].get();
            flying.emplace_back(kind, kind->Launch(nullptr, nullptr));
            b2Body* body = flying.back().second->entity->GetBody();
            body->SetTransform(b2Vec2(8.0f + 0.5f * static_cast<float>(i), 4.0f), 0.0f);
        }
        Magnet::Reset();
        Immortality::Reset();
        Magnet::StartDelayed(0.01f);
        Immortality::StartDelayed(0.01f);
    }

    // The crystals that have their figure: all of them, or the bench measures bare nodes.
    int CrystalsWithFigures() const {
        int count = 0;
        for (GameObject* object : host.crystals) count += static_cast<Crystal*>(object)->GetFigure() != nullptr ? 1 : 0;
        return count;
    }

    void Restock() {
        for (size_t i = 0; i < host.crystals.size(); ++i) {
            auto* crystal = static_cast<Pickable*>(host.crystals[i]);
            crystal->Activate(std::make_unique<PickableContext>());
            crystal->setPosition(spots[i]);
        }
        for (auto& [kind, projectile] : flying) {
            b2Body* body = projectile->entity->GetBody();
            body->SetTransform(b2Vec2(8.0f, 4.0f), 0.0f);
            body->SetLinearVelocity(b2Vec2(-5.0f, 0.0f));
        }
        if (Magnet::GetRemaining() < 1.0f) Magnet::StartDelayed(0.01f);
    }

    // One step as the level runs it, without the world step.
    void UpdateObjects() {
        if (++steps % kRestock == 0) Restock();
        for (GameObject* object : host.objects) object->Update(kStep);
        for (auto& [kind, projectile] : flying) kind->Update(kStep, *projectile);
        Magnet::UpdateTimer(kStep);
        Immortality::UpdateTimer(kStep);
    }

    void Tear() {
        for (auto& [kind, projectile] : flying) kind->Kill(*projectile);
        flying.clear();
        kinds.clear();
        for (GameObject* object : host.objects) {
            object->OnRemove();
            object->release();
        }
        host.objects.clear();
        host.crystals.clear();
        pickables.reset();
        traps.reset();
        host.layer->release();
        ILevelObjectHost::SetCurrent(nullptr);
    }
};

engine::NullRenderer g_renderer;

// The crystals' figure and the traps' pictures come from the zone's sheet of the generated pack,
// loaded as the level loads it.
void Setup() {
    benchsupport::StartDirector(&g_renderer, 1136, 640);
    benchsupport::ResetScreenUtils(benchsupport::kAssetScale);
    benchsupport::UseResourceFiles(std::string(QUILL_RESOURCES_DIR) + "/ipad/", {""});
    TextureManager::Instance().AddAllToGroup(90, {"city"});
}

void BM_BareWorldStep(benchmark::State& state) {
    Setup();
    Busy busy;
    busy.Build();
    for (auto _ : state) PhysicsWorld::Step(kStep, 8, 8);
    busy.Tear();
}
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond);

void BM_BusyLevelStep(benchmark::State& state) {
    Setup();
    Busy busy;
    busy.Build();
    for (auto _ : state) {
        busy.UpdateObjects();
        PhysicsWorld::Step(kStep, 8, 8);
    }
    busy.Tear();
}
BENCHMARK(BM_BusyLevelStep)->Unit(benchmark::kMicrosecond);

// Both in one run: the busy step's cost over the bare world's (goal at most 1.5, and 55 µs a step).
void BM_BusyOverBareRatio(benchmark::State& state) {
    Setup();
    Busy busy;
    busy.Build();
    double bare = 0, busyTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) PhysicsWorld::Step(kStep, 8, 8);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) {
            busy.UpdateObjects();
            PhysicsWorld::Step(kStep, 8, 8);
        }
        auto t2 = std::chrono::steady_clock::now();
        bare += std::chrono::duration<double, std::micro>(t1 - t0).count();
        busyTime += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    state.counters["ratio"] = busyTime / bare;
    state.counters["figures"] = busy.CrystalsWithFigures();
    state.counters["us_per_step"] = busyTime / (50.0 * static_cast<double>(state.iterations()));
    busy.Tear();
}
BENCHMARK(BM_BusyOverBareRatio)->Unit(benchmark::kMillisecond);

}  // namespace
