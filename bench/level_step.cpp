// The level's fixed physics step against the bare Box2D step of the same world.
//
// The world is a level's: the start segment and twelve survival segments joined by connection
// pieces, read from the resource pack and built as the streamer builds them (ground outlines as
// static ground bodies, the segments' character triggers placed by the game's trigger placer), the
// two boundary bodies, the hero's body with its ground probe running right, and a body of the
// game's kind for every enemy, pickable, trap and obstacle the segments name. Each iteration steps
// that one world twice: through the game's physics layer (contact listener with owner notification
// and contact handlers, deferred changes applied after the step) and as a bare Box2D world (the
// listener swapped for Box2D's default one). Reported: both times per step and their ratio; the
// goal is at most 1.5 x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchScreen.h"
#include "Engine/engine.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/ContactListener.h"
#include "Game/Physics/GameObject.h"
#include "Game/LevelFramework/ITriggerPlacerHost.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhxPickable.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/SpriteGameObject.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

constexpr float Step = 0.0166f;  // seconds, the level's fixed step
constexpr int Iterations = 8;    // velocity and position iterations of the level's step
// Twelve survival segments of middle ranks, enemies among their objects.
constexpr int FirstSegment = 13;
constexpr int LastSegment = 24;
constexpr float HeroSpeed = 8.0f;  // metres per second

// An owner that counts what it hears, as game objects react to contacts.
class CountingObject : public GameObject {
public:
    CountingObject() : GameObject(nullptr) {}
    void OnBeginContact(PhxEntity*, b2Contact*) override { ++begins; }
    void OnPreSolve(PhxEntity*, b2Contact*) override { ++preSolves; }
    long begins = 0, preSolves = 0;
};

// The running level as the segments and the trigger placer see it, without its scene.
class LevelWorld : public ICollisionGenerator, public IGroundObjectGenerator, public ITriggerPlacerHost {
public:
    LevelWorld() : m_placer(this) {}

    // ---- ICollisionGenerator
    void AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) override {
        if (skip) return;
        auto entity = std::make_shared<PhxEntity>(PhxKindGround, nullptr);
        PhxEnvironment outline(points);
        entity->CreateBody(outline);
        InsertCollisionEntity(std::move(entity), segment);
    }
    void RemoveCollisions(TileMap* segment) override { m_ground.erase(segment); }

    // ---- IGroundObjectGenerator
    void AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                         TileMap* segment, const std::map<int, std::string> properties) override {
        auto object = std::make_shared<GroundObject>();
        object->kind = kind;
        object->position = worldPosition;
        object->segmentPosition = segmentPosition;
        object->segment = segment;
        object->properties = properties;
        m_stored.push_back(std::move(object));
    }
    void SpawnGroundObjects() override {
        for (const auto& object : m_stored) Spawn(*object);
        m_stored.clear();
    }
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}

    // ---- ITriggerPlacerHost: a hero that runs and takes every state asked for
    int GetHeroStateId() override { return 0; }
    PhxEntity* GetHeroEntity(int index) override { return index == 0 ? hero.get() : index == 1 ? probe.get() : nullptr; }
    bool SetHeroState(int, std::shared_ptr<void>) override { return true; }
    bool IsHeroJumpRising() override { return false; }
    bool HeroOverlaps(const b2AABB& box) override {
        b2Body* body = hero ? hero->GetBody() : nullptr;
        return body != nullptr && b2TestOverlap(PhysicsWorld::FixtureBounds(body->GetFixtureList()), box);
    }
    void PlaceHero(const engine::CCPoint&) override {}
    void StandHeroUp() override {}
    b2Body* GetHeroBody() override { return hero ? hero->GetBody() : nullptr; }
    engine::CCPoint GetHeroScreenAnchor() override { return engine::CCPoint(100, 100); }
    void SetHeroInputEnabled(bool) override {}
    void SetHeroLookDirection(int) override {}
    void MoveCameraTo(float, const engine::CCPoint&) override {}
    void OnTutorialStart() override {}
    void OnTutorialFinish() override {}
    void OnTutorialFailed() override {}
    void OnTutorialCheckpoint(int) override {}
    int GetPauseCount() override { return 0; }
    void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) override {
        m_ground[segment].push_back(std::move(entity));
    }
    void ShowTutorialPrompt(int) override {}
    void OnGameOver() override {}
    engine::CCNode* GetHudLayer() override { return nullptr; }
    TileMap* GetCurrentSegment() override { return nullptr; }
    engine::CCPoint GetSegmentStart(TileMap* segment) override { return segment->getPosition(); }
    engine::CCSize GetTileSize() override { return TileMap::TileSize; }
    engine::CCSize GetTileSizeInMetres() override { return TileMap::TileSizeInMetres; }
    void SetRunDead() override {}

    CharacterTriggerPlacer& Placer() { return m_placer; }

    std::unique_ptr<PhxEntity> hero, probe;
    b2Vec2 heroStart, probeStart;
    float length = 0.f;  // metres of level
    std::map<int, int> spawnedByKind;
    long handled = 0;
    std::vector<std::unique_ptr<CountingObject>> owners;

private:
    PhxEntity* Add(int kind, BodyDesc& desc, const engine::CCPoint& position, bool counted) {
        IContactListener* owner = nullptr;
        if (counted) {
            owners.push_back(std::make_unique<CountingObject>());
            owner = owners.back().get();
        }
        const engine::CCPoint at = ScreenUtils::ScreenToPhysics(position);
        desc.BodyDef().position.Set(at.x, at.y);
        m_objects.push_back(std::make_unique<PhxEntity>(kind, owner));
        m_objects.back()->CreateBody(desc);
        return m_objects.back().get();
    }
    void Spawn(const GroundObject& object) {
        const engine::CCSize tile = TileMap::TileSizeInMetres;
        switch (object.kind) {
            case 3: m_placer.Place(std::make_shared<GroundObject>(object)); break;
            case 2: {  // an enemy standing on the ground
                PhxCharacter desc(1.0f);
                desc.AddBox(0.4f, 0.9f, b2Vec2(0, 0), 0);
                desc.CurrentFixture().filter.categoryBits = 0x0400;
                desc.CurrentFixture().filter.maskBits = 0x0A02;
                Add(PhxKindEnemy, desc, object.position + engine::CCPoint(0, 40), true);
                break;
            }
            case 0:
            case 6: {  // a crystal the hero picks up
                PhxPickable desc(0.2f);
                PhxEntity* pickable = Add(PhxKindPickable, desc, object.position, true);
                pickable->AddContactHandlerForKind(PhxKindHero, [this](b2Contact*, PhxEntity*, PhxEntity*) { ++handled; });
                break;
            }
            case 1: {  // a moving trap
                PhxTrapBody desc(b2_kinematicBody, b2Vec2(0.5f * tile.width, 0.5f * tile.height), 0x0100, 0.0f);
                Add(PhxKindTrap, desc, object.position, true)->GetBody()->SetLinearVelocity(b2Vec2(0, 0.5f));
                break;
            }
            case 4: {  // an obstacle block
                PhxEnvironment desc(0.5f * tile.width, 0.5f * tile.height, 0, 0);
                Add(PhxKindGround, desc, object.position, false);
                break;
            }
            default: return;  // decorations have no body
        }
        ++spawnedByKind[object.kind];
    }

    CharacterTriggerPlacer m_placer;
    std::map<TileMap*, std::vector<std::shared_ptr<PhxEntity>>> m_ground;
    std::vector<std::shared_ptr<GroundObject>> m_stored;
    std::vector<std::unique_ptr<PhxEntity>> m_objects;
};

struct Stage {
    engine::NullRenderer renderer;
    std::string error;
    std::vector<TileMap*> segments;  // retained
    LevelWorld level;
    std::unique_ptr<PhxEntity> boundary, wall;
    CountingObject heroOwner;

    Stage() {
        benchsupport::StartDirector(&renderer, 1136, 640);
        benchsupport::ResetScreenUtils(benchsupport::kAssetScale);
        benchsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("city.plist");

        PhysicsWorld::Reset();
        // The level's boundaries: the floor far below and the wall left of the start.
        boundary = std::make_unique<PhxEntity>(PhxKindBoundary, nullptr);
        PhxEnvironment floor(10000.0f, 0.5f, 5000.0f, -10.0f);
        boundary->CreateBody(floor);
        wall = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
        PhxEnvironment left(1.0f, 2000.0f, -1.0f, 1000.0f);
        wall->CreateBody(left);

        // The hero first: the triggers listen for his bodies.
        level.heroStart.Set(3.0f, 8.0f);
        level.probeStart.Set(3.0f, 7.1f);
        PhxCharacter heroDesc(1.0f);
        heroDesc.AddBox(0.4f, 0.9f, b2Vec2(0, 0), 0);
        heroDesc.CurrentFixture().filter.categoryBits = 0x0040;
        heroDesc.CurrentFixture().filter.maskBits = 0xCE02;
        heroDesc.BodyDef().position = level.heroStart;
        level.hero = std::make_unique<PhxEntity>(PhxKindHero, &heroOwner);
        level.hero->CreateBody(heroDesc);
        PhxSensor probeDesc(b2Vec2(0.1f, 0.3f), 0x0040, 0x0200, 1.0f);
        probeDesc.BodyDef().position = level.probeStart;
        level.probe = std::make_unique<PhxEntity>(PhxKindCharacterProbe, &heroOwner);
        level.probe->CreateBody(probeDesc);

        TileMap::SetCollisionGenerator(&level);
        TileMap::SetGroundObjectGenerator(&level);
        std::vector<std::string> names{"release/R000"};
        for (int i = FirstSegment; i <= LastSegment; ++i) {
            names.push_back("special/connection");
            names.push_back("release/R" + std::string(i < 10 ? "00" : "0") + std::to_string(i));
        }
        engine::CCPoint origin(0, 100);  // left end, ground height there (design points)
        for (const std::string& name : names) {
            TileMap* segment = TileMap::CreateUncached(name);
            if (segment == nullptr || segment->GetMapWidth() <= 0) {
                error = "cannot read segment " + name + " (build the resource pack first)";
                return;
            }
            segment->retain();
            segments.push_back(segment);
            segment->SetOrigin(origin);
            segment->Build();
            origin.x += segment->getContentSize().width;
            origin.y += segment->GetLastEdgeHeight() - segment->GetFirstEdgeHeight();
        }
        level.length = ScreenUtils::ScreenToPhysicsVector(engine::CCSize(origin.x, 0)).width;
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    ~Stage() {
        TileMap::ResetGenerators();
        for (TileMap* segment : segments) segment->release();
        PhysicsWorld::Destroy();
        ScreenUtils::ResetForTesting();
        benchsupport::StopDirector();
    }

    // Keeps the hero running right; at the end of the level he starts over.
    void DriveHero() {
        b2Body* hero = level.hero->GetBody();
        b2Body* probe = level.probe->GetBody();
        if (hero->GetPosition().x > level.length - 4.0f || hero->GetPosition().y < -5.0f) {
            hero->SetTransform(level.heroStart, 0);
            probe->SetTransform(level.probeStart, 0);
        }
        hero->SetLinearVelocity(b2Vec2(HeroSpeed, hero->GetLinearVelocity().y));
        probe->SetTransform(hero->GetPosition() - b2Vec2(0, 0.9f), 0);
        probe->SetLinearVelocity(hero->GetLinearVelocity());
    }
};

double g_gameSeconds = 0, g_bareSeconds = 0;

void BM_LevelStepVsBareStep(benchmark::State& state) {
    Stage stage;
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    b2World* world = PhysicsWorld::World();
    b2ContactListener bare;  // what a world without the game's layer calls: nothing
    using Clock = std::chrono::steady_clock;
    double game = 0, plain = 0;
    for (auto _ : state) {
        stage.DriveHero();
        auto start = Clock::now();
        PhysicsWorld::Step(Step, Iterations, Iterations);
        const double gameStep = std::chrono::duration<double>(Clock::now() - start).count();

        stage.DriveHero();
        world->SetContactListener(&bare);
        start = Clock::now();
        world->Step(Step, Iterations, Iterations);
        const double bareStep = std::chrono::duration<double>(Clock::now() - start).count();
        world->SetContactListener(&ContactListener::Instance());

        // The level applies what its triggers queued at its next step, outside the world's step.
        stage.level.Placer().Update(Step);
        state.SetIterationTime(gameStep);
        game += gameStep;
        plain += bareStep;
    }
    const double n = static_cast<double>(state.iterations());
    g_gameSeconds = game / n;
    g_bareSeconds = plain / n;
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["contacts"] = world->GetContactCount();
    state.counters["bare_us"] = 1e6 * g_bareSeconds;
    state.counters["ratio"] = g_bareSeconds > 0 ? g_gameSeconds / g_bareSeconds : 0.0;
    long begins = stage.heroOwner.begins;
    for (const auto& owner : stage.level.owners) begins += owner->begins;
    state.counters["begins/step"] = static_cast<double>(begins) / n;
    state.counters["handlers/step"] = static_cast<double>(stage.level.handled) / n;
    const char* kindNames[] = {"pickables", "traps", "enemies", "", "obstacles", "", "pickables"};
    for (const auto& [kind, count] : stage.level.spawnedByKind)
        if (kind != 3) state.counters[kindNames[kind]] += count;
    state.counters["triggers"] = static_cast<double>(stage.level.Placer().GetTriggers().size());
}
BENCHMARK(BM_LevelStepVsBareStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareSeconds > 0)
        std::printf("\nLevel physics step %.1f us / bare Box2D step %.1f us: %.2f x (goal at most 1.5 x)\n",
                    1e6 * g_gameSeconds, 1e6 * g_bareSeconds, g_gameSeconds / g_bareSeconds);
    benchmark::Shutdown();
    return 0;
}
