// The level objects of every generated segment go through the spawn rules as the level runs them:
// every "prob" reads as a number, every switch group offers a choice and spawns exactly one of its
// members, and every set spawns whole or not at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Foundation/Random.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilePattern.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "LevelFixture.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// Collects what a segment's build hands over, in order, in the container type that
// GroundObjectSpawner's functions take. Only AddGroundObject does any work; the test calls the
// spawner itself once the map is built.
class Store : public IGroundObjectGenerator {
public:
    void AddGroundObject(int kind, const engine::CCPoint world, const engine::CCPoint local, TileMap* segment,
                         const std::map<int, std::string> props) override {
        // Shared pointers let the store and the groups refer to the same objects, so the test can
        // later match a spawned object to its group member by address.
        objects.push_back(std::make_shared<GroundObject>(kind, world, local, segment, props));
    }
    void SpawnGroundObjects() override {}
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}

    GroundObjectSpawner::Store objects;
};

class SegmentObjectsTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(QUILL_RESOURCES_DIR);
        files->setSearchPaths({"ipad"});
        files->purgeCachedEntries();
        // With a fixed seed, whatever is drawn from Random repeats from run to run, so a failing
        // segment fails again.
        Random::SeedForTesting(3);
        ZoneGround::BuildTerrainPatterns();  // what the zone's tile set registers for the cliff columns
        // The black fill needs its frame; a blank texture stands in for the zone sheet.
        const std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        // The fixture owns this first reference and gives it up in TearDown, after the frame has
        // left the shared cache.
        m_texture = new engine::CCTexture2D();
        m_texture->initWithRGBA(pixels.data(), 16, 16, false, engine::kCCTexture2DPixelFormat_RGBA8888);
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 16, 16)), "tile_base.png");
    }
    void TearDown() override {
        // Patterns, generators and cached frames are shared by the whole process and would
        // otherwise reach the next test.
        TilePatterns::Clear();
        TileMap::ResetGenerators();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("tile_base.png");
        m_texture->release();
        LevelTest::TearDown();
    }
    engine::CCTexture2D* m_texture = nullptr;
};

TEST_F(SegmentObjectsTest, EverySegmentsObjectsSpawnByTheirGroups) {
    const fs::path root = fs::path(QUILL_RESOURCES_DIR) / "ipad" / "tilesets";
    std::vector<std::string> names;
    // A segment's name is its path under the root without the extension and with forward slashes,
    // so root/a/b.tmx becomes "a/b".
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().extension() == ".tmx") names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    // Without a minimum count, a nearly empty directory would let the loop pass with hardly
    // anything checked.
    ASSERT_GT(names.size(), 500u);
    int switches = 0, sets = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new store for each segment keeps equal group names in two segments from being merged.
        Store store;
        TileMap::SetGroundObjectGenerator(&store);
        TileMap map(name);
        map.Build();
        // The generator points at the local store, so it is unregistered before the store goes out
        // of scope.
        TileMap::ResetGenerators();

        // The chance and memberName values checked below are read after this preparation.
        GroundObjectSpawner::PrepareGroundObjects(store.objects);
        const GroundObjectSpawner::Groups switchGroups = GroundObjectSpawner::GroupBySwitch(store.objects);
        const GroundObjectSpawner::Groups setGroups = GroundObjectSpawner::GroupBySet(store.objects);
        for (const auto& [group, members] : switchGroups) {
            EXPECT_GE(members.size(), 2u) << group;
            int sum = 0;
            // Chances are whole percentages that must use up the full range: 30 and 70 pass, 50
            // and 49 fail.
            for (const auto& member : members) sum += member->chance;
            EXPECT_EQ(sum, 100) << group;
        }
        for (const auto& object : store.objects)
            if (!object->memberName.empty()) { EXPECT_TRUE(setGroups.count(object->memberName)) << object->memberName; }
        switches += static_cast<int>(switchGroups.size());
        sets += static_cast<int>(setGroups.size());

        // Spawned as the level does: one of each switch, each set whole or not at all.
        std::set<const GroundObject*> placed;
        GroundObjectSpawner::Spawn(
            store.objects, [&](const std::shared_ptr<GroundObject>& object) { placed.insert(object.get()); }, nullptr);
        for (const auto& [group, members] : switchGroups) {
            int spawned = 0;
            // Each member counts as 0 or 1, so the sum is the number of members that were spawned.
            for (const auto& member : members) spawned += static_cast<int>(placed.count(member.get()));
            EXPECT_EQ(spawned, 1) << group;
        }
        for (const auto& [group, members] : setGroups) {
            size_t spawned = 0;
            for (const auto& member : members) spawned += placed.count(member.get());
            // A set of three passes with 0 or 3 members placed and fails with 1 or 2.
            EXPECT_TRUE(spawned == 0 || spawned == members.size()) << group;
        }
    }
    // These totals over all segments prove that the group loops above had something to check.
    EXPECT_GT(switches, 20);
    EXPECT_GT(sets, 50);
    // The build reports an object it cannot use instead of throwing, so the reports have to be
    // checked separately.
    EXPECT_TRUE(m_platform->reports.empty());
}

}  // namespace
