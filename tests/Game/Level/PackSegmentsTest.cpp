// Every segment of the generated pack loads and builds with the game's own reader: the ground meets
// the streamer's origin at the left end and the lastTile height at the right end, and every level
// object is handed over with a kind and its size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Game/Level/Tiles/TileMap.h"
#include "LevelFixture.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

class Receiver : public ICollisionGenerator, public IGroundObjectGenerator {
public:
    void AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap*) override {
        if (!skip) outlines.push_back(points);
    }
    void RemoveCollisions(TileMap*) override {}
    void AddGroundObject(int kind, const engine::CCPoint, const engine::CCPoint, TileMap*,
                         const std::map<int, std::string> props) override {
        kinds.push_back(kind);
        objects.push_back(props);
    }
    void SpawnGroundObjects() override {}
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}

    std::vector<std::vector<b2Vec2>> outlines;
    std::vector<int> kinds;
    std::vector<std::map<int, std::string>> objects;
};

class PackSegmentsTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(QUILL_RESOURCES_DIR);
        files->setSearchPaths({"ipad"});
        files->purgeCachedEntries();
        // The black fill needs its frame; a blank texture stands in for the zone sheet.
        const std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        m_texture = new engine::CCTexture2D();
        m_texture->initWithRGBA(pixels.data(), 16, 16, false, engine::kCCTexture2DPixelFormat_RGBA8888);
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 16, 16)), "tile_base.png");
    }
    void TearDown() override {
        TileMap::ResetGenerators();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("tile_base.png");
        m_texture->release();
        LevelTest::TearDown();
    }
    engine::CCTexture2D* m_texture = nullptr;
};

// Does any outline have a point at (x, y) (metres)?
bool Touches(const std::vector<std::vector<b2Vec2>>& outlines, float x, float y) {
    for (const auto& outline : outlines)
        for (const b2Vec2& p : outline)
            if (std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f) return true;
    return false;
}

TEST_F(PackSegmentsTest, EverySegmentBuildsAndJoinsAtBothEnds) {
    const fs::path root = fs::path(QUILL_RESOURCES_DIR) / "ipad" / "tilesets";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".tmx")
            names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    ASSERT_GT(names.size(), 500u);

    const engine::CCPoint origin(1000, 200);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Receiver receiver;
        TileMap::SetCollisionGenerator(&receiver);
        TileMap::SetGroundObjectGenerator(&receiver);
        TileMap* map = TileMap::CreateUncached(name);
        ASSERT_NE(map, nullptr);
        map->retain();
        map->SetOrigin(origin);
        map->Build();
        ASSERT_GT(map->GetMapWidth(), 0);
        const float th = map->GetTileHeight();
        EXPECT_FLOAT_EQ(map->GetFirstEdgeHeight(), (map->GetMapHeight() - std::stof(map->GetProperty("firstTile"))) * th);
        EXPECT_FLOAT_EQ(map->GetLastEdgeHeight(), (map->GetMapHeight() - std::stof(map->GetProperty("lastTile"))) * th);
        ASSERT_FALSE(receiver.outlines.empty());
        for (const auto& outline : receiver.outlines) { EXPECT_TRUE(outline.size() >= 3 && outline.size() <= 8); }
        // Ground surface at the left end is the origin; at the right end it is the next segment's origin.
        const float width = map->GetMapWidth() * map->GetTileWidth();
        const float rightY = origin.y - map->GetFirstEdgeHeight() + map->GetLastEdgeHeight();
        EXPECT_TRUE(Touches(receiver.outlines, origin.x / 32.f, origin.y / 32.f));
        EXPECT_TRUE(Touches(receiver.outlines, (origin.x + width) / 32.f, rightY / 32.f));
        for (size_t i = 0; i < receiver.objects.size(); ++i) {
            EXPECT_TRUE(receiver.kinds[i] >= 0 && receiver.kinds[i] <= 6);
            EXPECT_TRUE(receiver.objects[i].count(0) && receiver.objects[i].count(18));
        }
        map->Clear();
        map->release();
    }
}

}  // namespace
