/*
 * Loads every .tmx segment found in the resource folder, builds it and checks the collision
 * outlines that come out. The fixture points the shared file utilities at the real resources and
 * puts the old paths back afterwards. For each segment the test registers a fresh collector, and
 * building the map fills it with outlines. Their extreme points then give the ground height at
 * both ends, which is compared with the map's own edge heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Level/Tiles/TileMap.h"
#include "Game/Utils/ScreenUtils.h"
#include "Engine/EngineFixture.h"
#include "Support/FakePlatformService.h"

using namespace game;

namespace {

// Collects the outlines a segment hands over, in points above the segment's bottom-left corner.
class OutlineCollector : public ICollisionGenerator {
public:
    void AddCollision(bool, const std::vector<b2Vec2>& points, TileMap*) override { outlines.push_back(points); }
    void RemoveCollisions(TileMap*) override {}
    std::vector<std::vector<b2Vec2>> outlines;
};

// The game's own segments, read from the built resource pack as the game reads them.
class BundledSegmentsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();
        ScreenUtils::ResourceScale = 0.140625f;
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        files->setResourceRoot(QUILL_RESOURCES_DIR);
        files->setSearchPaths({"ipad"});
        // Purged after the root and paths change, so no lookup made under the old ones is reused.
        files->purgeCachedEntries();
    }
    void TearDown() override {
        // A failed ASSERT leaves the test before its own reset, so this also drops the address of
        // a collector that is already gone.
        TileMap::ResetGenerators();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(m_root);
        files->setSearchPaths(m_paths);
        files->purgeCachedEntries();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    testsupport::ScopedPlatformService m_platform;
    std::string m_root;
    std::vector<std::string> m_paths;
};

TEST_F(BundledSegmentsTest, EverySegmentLoadsBuildsAndJoinsAtItsEdgeTiles) {
    const std::filesystem::path folder = std::filesystem::path(QUILL_RESOURCES_DIR) / "ipad" / "tilesets";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmx")
            names.push_back(std::filesystem::relative(entry.path(), folder).replace_extension().generic_string());
    // Directory iteration has no fixed order; sorting keeps runs comparable.
    std::sort(names.begin(), names.end());
    // Without these names an empty folder would pass, as the loop below would check nothing.
    for (const char* needed : {"release/R000", "release/E001", "special/connection", "release/T001", "release/T006"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;

    const float metre = 32.f;  // design points per metre at 480 x 320
    for (const std::string& name : names) {
        OutlineCollector collector;
        TileMap::SetCollisionGenerator(&collector);
        TileMap map(name);
        map.Build();
        EXPECT_GT(map.GetMapWidth(), 0) << name;
        EXPECT_FALSE(map.GetProperty("firstTile").empty()) << name;
        EXPECT_FALSE(map.GetProperty("lastTile").empty()) << name;
        ASSERT_FALSE(collector.outlines.empty()) << name;
        // The ground's top at the left end and at the right end is where the neighbours join.
        const float width = map.getContentSize().width / metre;
        // Stays at -1 if no outline reaches the left end, which fails the height check below.
        float leftTop = -1.f, rightTop = -1.f;
        for (const auto& outline : collector.outlines) {
            EXPECT_GE(outline.size(), 3u) << name;
            // Box2D polygons take 3 to 8 vertices by default.
            EXPECT_LE(outline.size(), 8u) << name;
            float minX = 1e9f, maxX = -1e9f, top = -1e9f;
            for (const b2Vec2& p : outline) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                top = std::max(top, p.y);
            }
            // An outline spanning the full width sets both ends.
            if (std::abs(minX) < 1e-3f) leftTop = top;
            if (std::abs(maxX - width) < 1e-3f) rightTop = top;
        }
        // Built at origin (0, 0): the left end's ground is at height 0.
        EXPECT_NEAR(leftTop, 0.f, 1e-3f) << name;
        // With edge heights of 0 and 64 points, the right end must lie at 2 m.
        EXPECT_NEAR(rightTop, (map.GetLastEdgeHeight() - map.GetFirstEdgeHeight()) / metre, 1e-3f) << name;
        TileMap::ResetGenerators();
    }
    EXPECT_TRUE(m_platform->reports.empty());
}

}  // namespace
