// Segment build: every generated segment of the resource pack (start, tutorial, connection, boss,
// end, survival by category, rank and zone, adventure) read once as the menu reads them, then
// built again and again as the streamer builds each appended segment: tiles, black areas, ground
// outlines made into static ground bodies in the physics world, and the segment's level objects
// handed to the level's store and spawned. Reported: microseconds per segment build (wall clock,
// the build alone; the release after it is not counted), with the slowest segment's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchScreen.h"
#include "Engine/engine.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/SpriteGameObject.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

// What the running level does with a segment's outlines and objects, without the level's scene:
// ground bodies kept per segment, objects stored and counted at spawning.
class LevelStandIn : public ICollisionGenerator, public IGroundObjectGenerator {
public:
    void AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) override {
        if (skip) return;
        auto entity = std::make_shared<PhxEntity>(PhxKindGround, nullptr);
        PhxEnvironment outline(points);
        entity->CreateBody(outline);
        m_ground[segment].push_back(std::move(entity));
    }
    void RemoveCollisions(TileMap* segment) override { m_ground.erase(segment); }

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
        spawned += static_cast<long>(m_stored.size());
        m_stored.clear();
    }
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}

    long spawned = 0;

private:
    std::map<TileMap*, std::vector<std::shared_ptr<PhxEntity>>> m_ground;
    std::vector<std::shared_ptr<GroundObject>> m_stored;
};

struct Stage {
    engine::NullRenderer renderer;
    std::string error;
    std::vector<std::string> names;
    std::vector<TileMap*> maps;  // retained

    Stage() {
        benchsupport::StartDirector(&renderer, 1136, 640);
        benchsupport::ResetScreenUtils(benchsupport::kAssetScale);
        benchsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        // The zone sheet holds the tile frames.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("city.plist");

        namespace fs = std::filesystem;
        const fs::path folder = fs::path(QUILL_RESOURCES_DIR) / "ipad" / "tilesets";
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".tmx")
                names.push_back(fs::relative(it->path(), folder).replace_extension().generic_string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            TileMap* map = TileMap::CreateUncached(name);
            if (map == nullptr || map->GetMapWidth() <= 0) {
                error = "cannot read segment " + name;
                return;
            }
            map->retain();
            maps.push_back(map);
        }
        if (maps.empty()) error = "no segments under " + folder.string() + " (build the resource pack first)";
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    ~Stage() {
        for (TileMap* map : maps) map->release();
        TileMap::ResetGenerators();
        PhysicsWorld::Destroy();
        ScreenUtils::ResetForTesting();
        benchsupport::StopDirector();
    }
};

void BM_SegmentBuild(benchmark::State& state) {
    Stage stage;
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    PhysicsWorld::Reset();
    LevelStandIn level;
    TileMap::SetCollisionGenerator(&level);
    TileMap::SetGroundObjectGenerator(&level);

    using Clock = std::chrono::steady_clock;
    std::vector<double> total(stage.maps.size(), 0.0);
    std::vector<long> builds(stage.maps.size(), 0);
    size_t next = 0;
    float x = 0.f;  // segments follow each other along the level, as the streamer places them
    for (auto _ : state) {
        TileMap* map = stage.maps[next];
        map->SetOrigin(engine::CCPoint(x, 100.f));
        const auto start = Clock::now();
        map->Build();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total[next] += seconds;
        ++builds[next];
        x += map->getContentSize().width;
        if (x > 100000.f) x = 0.f;  // a few kilometres, then the level starts over
        map->Release();
        map->Clear();
        next = (next + 1) % stage.maps.size();
    }
    TileMap::ResetGenerators();

    size_t slowest = 0;
    for (size_t i = 0; i < total.size(); ++i)
        if (builds[i] > 0 && total[i] / builds[i] > total[slowest] / std::max(builds[slowest], 1L)) slowest = i;
    state.counters["segments"] = static_cast<double>(stage.maps.size());
    state.counters["objects/build"] =
        benchmark::Counter(static_cast<double>(level.spawned) / static_cast<double>(state.iterations()));
    state.counters["slowest_us"] = builds[slowest] > 0 ? 1e6 * total[slowest] / builds[slowest] : 0.0;
    state.SetLabel("slowest: " + stage.names[slowest]);
}
BENCHMARK(BM_SegmentBuild)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
