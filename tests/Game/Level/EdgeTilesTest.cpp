#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilePattern.h"
#include "Game/Physics/SpriteGameObject.h"
#include "LevelFixture.h"

using namespace game;

namespace {

// Surface tiles are 16 x 16, underside tiles 16 x 8, so a test can tell them apart.
const char* const kSquareFrames[] = {"tile_base.png", "top.png", "A_30_01.png", "A_03_01.png", "deco.png"};

// Makes the edge decorations as the level does: a sprite object on the segment's tile layer.
class DecorationReceiver : public IGroundObjectGenerator {
public:
    ~DecorationReceiver() {
        for (SpriteGameObject* object : made) object->release();
    }
    void AddGroundObject(int, const engine::CCPoint, const engine::CCPoint, TileMap*,
                         const std::map<int, std::string>) override {}
    void SpawnGroundObjects() override {}
    SpriteGameObject* CreateSprite(const std::string& name, int layerZ, int batchZ, TileMap* segment) override {
        SpriteGameObject* object = SpriteGameObject::create(name, segment->GetTileLayer(), layerZ, batchZ);
        object->retain();
        made.push_back(object);
        lastLayerZ = layerZ;
        return object;
    }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}

    std::vector<SpriteGameObject*> made;
    int lastLayerZ = -1;
};

class EdgeTilesTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        const std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        m_texture = new engine::CCTexture2D();
        m_texture->initWithRGBA(pixels.data(), 16, 16, false, engine::kCCTexture2DPixelFormat_RGBA8888);
        auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* name : kSquareFrames)
            cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 16, 16)),
                                  name);
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 16, 8)),
                              "under.png");

        TilePatterns::Clear();
        TilePattern pattern("edged");  // the second piece asks for the surface tile
        pattern.AddVariant({TileDesc("A_30_", 1, false), TileDesc("A_03_", 1, true)});
        TilePatterns::Add(pattern);
        InstallGroups({});
        Random::SeedForTesting(7);
    }
    void TearDown() override {
        TileMap::ResetGenerators();
        GroundTiles::SetTileGroups(nullptr);
        TilePatterns::Clear();
        GraphicsSwitches::Instance().erase(4);
        auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* name : kSquareFrames) cache->removeSpriteFrameByName(name);
        cache->removeSpriteFrameByName("under.png");
        m_texture->release();
        LevelTest::TearDown();
    }
    static void InstallGroups(const std::vector<TileDecoration>& decorations) {
        auto groups = std::make_unique<std::vector<TileGroup>>();
        TileGroup surface(0, false);
        surface.AddTiles({"top.png"});
        surface.AddDecorations(decorations);
        TileGroup underside(1, true);
        underside.AddTiles({"under.png"});
        groups->push_back(surface);
        groups->push_back(underside);
        GroundTiles::SetTileGroups(std::move(groups));
    }

    engine::CCTexture2D* m_texture = nullptr;
};

// Black fill areas are coloured black; edge tiles keep their own colour.
bool IsSurfaceTile(engine::CCSprite* sprite) {
    return sprite != nullptr && sprite->getContentSize().height == 16.f && sprite->getColor().r == 255;
}
bool IsUndersideTile(engine::CCSprite* sprite) { return sprite != nullptr && sprite->getContentSize().height == 8.f; }

TEST_F(EdgeTilesTest, SurfacesAndUndersidesOfAreasAndTerrainGetEdgeTiles) {
    TileMap* map = TileMap::Create("edges", engine::CCPoint(0, 92));
    ASSERT_NE(map, nullptr);
    TileLayer* layer = map->GetTileLayer();
    ASSERT_NE(layer, nullptr);

    // The 3 x 2 area (cols 2-4, rows 4-5) has a 1 x 1 area on its middle column: surface tiles on its
    // outer columns and on the small area, underside tiles below all three columns.
    EXPECT_TRUE(IsSurfaceTile(layer->GetTile(2, 3)));
    EXPECT_TRUE(IsSurfaceTile(layer->GetTile(4, 3)));
    EXPECT_TRUE(IsSurfaceTile(layer->GetTile(3, 2)));
    EXPECT_FALSE(IsSurfaceTile(layer->GetTile(3, 3)));  // the small area itself
    for (int col = 2; col <= 4; ++col) EXPECT_TRUE(IsUndersideTile(layer->GetTile(col, 6))) << col;
    EXPECT_EQ(layer->GetTile(3, 4), layer->GetTile(2, 5));  // no underside tile inside the area

    // A surface tile stands on its cell's top, a bit wider and a quarter point lower; an underside
    // tile hangs from the top of the cell below.
    engine::CCSprite* top = layer->GetTile(2, 3);
    EXPECT_EQ(top->getAnchorPoint(), engine::CCPoint(0, 0));
    EXPECT_FLOAT_EQ(top->getPositionX(), 72.f);
    EXPECT_FLOAT_EQ(top->getPositionY(), 6 * 36.f - 0.25f);
    EXPECT_FLOAT_EQ(top->getScaleX(), 1.1f);
    engine::CCSprite* under = layer->GetTile(2, 6);
    EXPECT_EQ(under->getAnchorPoint(), engine::CCPoint(0, 1));
    EXPECT_EQ(under->getPosition(), engine::CCPoint(72, 4 * 36));

    // Terrain: the tile goes above the object's own cell, shifted toward the piece's side.
    ASSERT_TRUE(IsSurfaceTile(layer->GetTile(7, 4)));
    EXPECT_FLOAT_EQ(layer->GetTile(7, 4)->getPositionX(), 7 * 36.f - 2.5f);
    EXPECT_FLOAT_EQ(layer->GetTile(7, 4)->getPositionY(), 5 * 36.f - 0.25f);
    ASSERT_TRUE(IsSurfaceTile(layer->GetTile(9, 4)));
    EXPECT_FLOAT_EQ(layer->GetTile(9, 4)->getPositionX(), 9 * 36.f + 2.5f);

    // Lines are keyed by row + trunc(92 / 36): a request in row 5 is line 7, its surface tile uses
    // line 6 and its underside tile line 8.
    EXPECT_NE(GroundTiles::CurrentGroup(6, false), nullptr);
    EXPECT_NE(GroundTiles::CurrentGroup(8, true), nullptr);
    EXPECT_EQ(GroundTiles::CurrentGroup(7, false), nullptr);
    EXPECT_EQ(GroundTiles::CurrentGroup(7, true), nullptr);
    // 6 area cells, 1 small-area cell, 2 terrain objects; sorted by column.
    ASSERT_EQ(map->GetEdgeRequests().size(), 9u);
    for (size_t i = 1; i < map->GetEdgeRequests().size(); ++i)
        EXPECT_LE(map->GetEdgeRequests()[i - 1].col, map->GetEdgeRequests()[i].col);
    EXPECT_EQ(map->GetEdgeRequests().back().rowKey, 7);

    // Released: requests gone, layer empty. A new level forgets the lines.
    map->Release();
    EXPECT_TRUE(map->GetEdgeRequests().empty());
    EXPECT_EQ(layer->GetTile(2, 3), nullptr);
    TileMap::ResetGenerators();
    EXPECT_EQ(GroundTiles::CurrentGroup(6, false), nullptr);
}

TEST_F(EdgeTilesTest, WithoutAnInstalledSetOrForCellsOffTheGridNothingIsPlaced) {
    GroundTiles::SetTileGroups(nullptr);
    TileMap plain("edges");
    plain.Build();
    EXPECT_EQ(plain.GetTileLayer()->GetTile(2, 3), nullptr);
    EXPECT_EQ(plain.GetTileLayer()->GetTile(2, 6), nullptr);

    InstallGroups({});
    TileMap map("edges");
    map.Build();
    map.AddEdgeRequest(-1, 5, 1, 1, true, nullptr);
    map.AddEdgeRequest(12, 5, 1, 1, true, nullptr);
    map.AddEdgeRequest(0, 0, 1, 1, true, nullptr);   // no row above
    map.AddEdgeRequest(0, 9, 1, 1, true, nullptr);   // no row below
    map.PlaceEdgeTiles();
    EXPECT_TRUE(IsUndersideTile(map.GetTileLayer()->GetTile(0, 1)));
    EXPECT_TRUE(IsSurfaceTile(map.GetTileLayer()->GetTile(0, 8)));
    EXPECT_TRUE(IsSurfaceTile(map.GetTileLayer()->GetTile(2, 3)));
}

// The tiles are placed left to right and, within a column, in the order the cells asked: the
// random draws of the edge lines follow that order. Columns close together and far apart alike.
TEST_F(EdgeTilesTest, RequestsArePlacedByColumnInTheOrderTheyCame) {
    for (const int far : {0, 1000000}) {
        TileMap map("edges");
        map.Build();
        const std::vector<std::pair<int, int>> asked = {{5, 2}, {1, 3}, {5, 4}, {far + 1, 6}, {3, 5}, {1, 7}, {5, 1}, {-2, 4}};
        for (const auto& [col, row] : asked) map.AddEdgeRequest(col, row, 1, 1, false, nullptr);
        std::vector<EdgeRequest> expected = map.GetEdgeRequests();
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.col < b.col; });
        map.PlaceEdgeTiles();
        const std::vector<EdgeRequest>& placed = map.GetEdgeRequests();
        ASSERT_EQ(placed.size(), expected.size()) << far;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].col, expected[i].col) << far << " at " << i;
            EXPECT_EQ(placed[i].row, expected[i].row) << far << " at " << i;
            EXPECT_EQ(placed[i].bottom, expected[i].bottom) << far << " at " << i;
            EXPECT_EQ(placed[i].owner, expected[i].owner) << far << " at " << i;
        }
    }
}

TEST_F(EdgeTilesTest, DecorationsStandOnAreaSurfacesAtLeast200PointsApart) {
    TileDecoration swords;
    swords.name = "deco.png";
    swords.minRotation = -30;
    swords.maxRotation = 30;
    swords.minScale = 0.5f;
    swords.maxScale = 0.7f;
    swords.randomFlip = true;
    swords.sway = true;
    swords.offsetA = -8.f;
    swords.offsetB = -14.f;
    swords.tint = engine::ccColor3B{10, 20, 30};
    swords.tinted = true;
    InstallGroups({swords});
    DecorationReceiver receiver;
    TileMap::SetGroundObjectGenerator(&receiver);

    TileMap map("ground");
    map.Build();
    const std::vector<GameObject*> decorations = map.GetDecorations();
    ASSERT_FALSE(decorations.empty());
    EXPECT_EQ(decorations.size(), receiver.made.size());
    EXPECT_EQ(receiver.lastLayerZ, 1);
    float lastX = 0.f;
    for (GameObject* decoration : decorations) {
        engine::CCSprite* sprite = decoration->GetSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_GE(sprite->getRotation(), -30.f);
        EXPECT_LT(sprite->getRotation(), 30.f);
        EXPECT_GE(sprite->getScaleY(), 0.5f);
        EXPECT_LT(sprite->getScaleY(), 0.7f);
        EXPECT_EQ(sprite->getAnchorPoint(), engine::CCPoint(0.5f, 0.f));
        EXPECT_EQ(sprite->getColor().g, 20);
        // On the surface of row 7 (top at 108), sunk by 8 to 14 points.
        const float y = decoration->getPositionY();
        EXPECT_GE(y, 108.f - 0.25f - 14.f);
        EXPECT_LE(y, 108.f - 0.25f - 8.f);
        EXPECT_GT(std::fabs(decoration->getPositionX() - lastX), 200.f);
        lastX = decoration->getPositionX();
        EXPECT_EQ(sprite->getParent()->getParent(), map.GetTileLayer());
    }
    EXPECT_FLOAT_EQ(map.GetLastDecorationX(), lastX);

    // Released with the segment; the spacing memory stays for the next build of the same map.
    map.Release();
    EXPECT_TRUE(map.GetDecorations().empty());
    map.Build();
    if (!map.GetDecorations().empty()) {
        EXPECT_GT(std::fabs(map.GetDecorations().front()->getPositionX() - lastX), 200.f);
    }
    map.Release();

    // Graphics switch 4 off: none.
    GraphicsSwitches::Instance()[4] = false;
    TileMap dull("ground");
    dull.Build();
    EXPECT_TRUE(dull.GetDecorations().empty());
    dull.Release();
}

}  // namespace
