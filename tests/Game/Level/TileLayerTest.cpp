/*
 * Checks the grid of sprites that draws a segment's ground, first on a bare TileLayer and then
 * through TileMap builds that fill it. A sprite may occupy several cells, and the layer keeps grid
 * and sprite in step, so that removing it through one cell frees them all. Cleared tiles go to a
 * pool of spares shared between layers, from which later tiles are taken. Frames, patterns,
 * generators and spares outlive a single test, so the code here sets them up and clears them
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilePattern.h"
#include "LevelFixture.h"

using namespace game;

namespace {

// All of these frames show the same 16 by 16 area of a blank texture, which is why the size checks
// below multiply a scale by 16.
const char* const kFrames[] = {"tile_base.png", "grass01.png", "A_30_01.png", "A_03_01.png"};

class TileLayerTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        const std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        m_texture = new engine::CCTexture2D();
        m_texture->initWithRGBA(pixels.data(), 16, 16, false, engine::kCCTexture2DPixelFormat_RGBA8888);
        for (const char* name : kFrames)
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
                engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 16, 16)), name);
        // Thirty columns by ten rows of 36 points, so the grid measures 1080 by 360 points.
        m_layer = TileLayer::create("tile_base.png", 30, 10, 36.f, 36.f);
        ASSERT_NE(m_layer, nullptr);
        // The fixture needs its own reference, because one test empties the autorelease pool while
        // it still uses the layer.
        m_layer->retain();
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp fails, and then there is no layer to
        // release.
        if (m_layer != nullptr) m_layer->release();
        for (const char* name : kFrames) engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName(name);
        m_texture->release();
        LevelTest::TearDown();
    }
    engine::CCTexture2D* m_texture = nullptr;
    TileLayer* m_layer = nullptr;
};

TEST_F(TileLayerTest, CellsAreCountedFromTheTopLeft) {
    // Rows count down while y points up, so a cell's top edge is (10 - row) * 36: row 9 gives 36
    // and row 0 gives 360.
    EXPECT_EQ(m_layer->CellTopLeft(0, 9), engine::CCPoint(0, 36));
    EXPECT_EQ(m_layer->CellTopLeft(2, 0), engine::CCPoint(72, 360));
    engine::CCSprite* tile = m_layer->CreateTile("grass01.png", 2, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getPosition(), engine::CCPoint(72, 360));
    EXPECT_EQ(m_layer->GetTile(2, 0), tile);
    EXPECT_EQ(m_layer->GetTile(3, 0), nullptr);
    // Outside the grid nothing is read or written; an unknown frame makes no tile.
    EXPECT_EQ(m_layer->CreateTile("grass01.png", 30, 0), nullptr);
    EXPECT_EQ(m_layer->GetTile(-1, 0), nullptr);
    EXPECT_EQ(m_layer->CreateTile("nothing.png", 5, 5), nullptr);
    EXPECT_EQ(TileLayer::create("nothing.png", 2, 2, 36.f, 36.f), nullptr);
}

TEST_F(TileLayerTest, AMultiCellSpriteLeavesAllItsCellsAtOnce) {
    engine::CCSprite* black = m_layer->CreateTile("tile_base.png", 0, 5);
    // Together with the cell it was created in, the sprite now holds a block of two by two cells.
    for (auto [c, r] : {std::pair{1, 5}, {0, 4}, {1, 4}}) m_layer->SetTile(black, c, r);
    ASSERT_EQ(TileLayer::GetCells(black)->size(), 4u);
    // Keeps the sprite alive after the layer lets go of it, so that its parent and user data can
    // still be read.
    black->retain();
    engine::CCSprite* grass = m_layer->CreateTile("grass01.png", 1, 4);  // inside the black area
    EXPECT_EQ(black->getParent(), nullptr);  // gone from the layer
    EXPECT_EQ(black->getUserData(), nullptr);
    black->release();
    // These cells were not touched by the new tile; they are empty because the whole sprite left.
    EXPECT_EQ(m_layer->GetTile(0, 5), nullptr);
    EXPECT_EQ(m_layer->GetTile(1, 5), nullptr);
    EXPECT_EQ(m_layer->GetTile(1, 4), grass);

    m_layer->SetTile(grass, 1, 4);  // onto its own cell: it leaves, nothing dangles
    EXPECT_EQ(m_layer->GetTile(1, 4), nullptr);

    engine::CCSprite* again = m_layer->CreateTile("grass01.png", 3, 3);
    m_layer->SetTile(again, 4, 3);
    // Removal is asked for at the second cell, and the cell the tile was created in is freed as
    // well.
    m_layer->RemoveTile(4, 3, true);
    EXPECT_EQ(m_layer->GetTile(3, 3), nullptr);
}

TEST_F(TileLayerTest, AnAreaCoversTheEmptyCellsOfItsRectangleThatLieInTheGrid) {
    using Cells = std::vector<std::pair<int, int>>;
    // Three columns from one left of the grid, three rows up from the bottom row, around a tile.
    engine::CCSprite* grass = m_layer->CreateTile("grass01.png", 1, 8);
    engine::CCSprite* black = m_layer->CreateTile("tile_base.png", 0, 9);
    // The arguments are left column, bottom row, width and height: columns -1 to 1, rows 9 up to
    // 7. Column -1 is outside and (1, 8) belongs to the grass, which leaves five cells, listed
    // column by column from the bottom up.
    m_layer->CoverEmptyCells(black, -1, 9, 3, 3);
    EXPECT_EQ(*TileLayer::GetCells(black), (Cells{{0, 9}, {0, 8}, {0, 7}, {1, 9}, {1, 7}}));
    EXPECT_EQ(m_layer->GetTile(1, 8), grass);
    EXPECT_EQ(m_layer->GetTile(1, 7), black);
    // Past the right edge and above the top row.
    engine::CCSprite* corner = m_layer->CreateTile("tile_base.png", 29, 0);
    // Of columns 28 to 31 and rows 1 to -1, only four cells exist. The sprite's own cell (29, 0)
    // stays first and is not listed twice.
    m_layer->CoverEmptyCells(corner, 28, 1, 4, 3);
    EXPECT_EQ(*TileLayer::GetCells(corner), (Cells{{29, 0}, {28, 1}, {28, 0}, {29, 1}}));
    // Nothing in the grid, or a sprite that is no tile: nothing changes.
    m_layer->CoverEmptyCells(corner, 30, 1, 2, 2);
    // Row -1 is the bottom of this area and the other row lies higher still, so no cell is in the
    // grid.
    m_layer->CoverEmptyCells(corner, 5, -1, 2, 2);
    m_layer->CoverEmptyCells(engine::CCSprite::create(), 5, 5, 2, 2);
    EXPECT_EQ(TileLayer::GetCells(corner)->size(), 4u);
    EXPECT_EQ(m_layer->GetTile(5, 5), nullptr);
}

TEST_F(TileLayerTest, ClearEmptiesTheGridAndDropsTheBatches) {
    m_layer->CreateTile("grass01.png", 0, 0);
    m_layer->CreateTile("grass01.png", 29, 9);
    EXPECT_FALSE(m_layer->GetBatchNodes().empty());
    m_layer->Clear();
    EXPECT_TRUE(m_layer->GetBatchNodes().empty());
    EXPECT_EQ(m_layer->GetTile(0, 0), nullptr);
    EXPECT_EQ(m_layer->GetTile(29, 9), nullptr);
    EXPECT_NE(m_layer->CreateTile("grass01.png", 0, 0), nullptr);
    // The cleared layer makes a batch again as soon as a tile needs one.
    EXPECT_EQ(m_layer->GetBatchNodes().size(), 1u);
}

TEST_F(TileLayerTest, AClearedLayersTilesAreHandedOutAgainAsNewTilesOfTheirFrame) {
    // Spares are shared between layers, so leftovers would spoil the exact counts below.
    TileLayer::DropSpareTiles();
    // What the builds do to their tiles, and more.
    engine::CCSprite* black = m_layer->CreateTile("tile_base.png", 0, 5);
    m_layer->SetTile(black, 1, 5);
    black->setScaleX(3.f);
    black->setScaleY(9.f);
    black->setAnchorPoint(engine::CCPoint(0, 0));
    black->setColor(engine::ccColor3B{0, 0, 0});
    engine::CCSprite* grass = m_layer->CreateTile("grass01.png", 2, 3);
    grass->setFlipX(true);
    grass->setFlipY(true);
    grass->setRotation(10.f);
    grass->setOpacity(10);
    grass->setVisible(false);
    grass->setTag(5);
    grass->setZOrder(3);
    grass->setVertexZ(1.f);
    m_layer->Clear();
    EXPECT_EQ(TileLayer::GetSpareTileCount(), 2u);
    EXPECT_EQ(black->getUserData(), nullptr);
    // Drops the references waiting in the autorelease pool. It matters here because a tile that
    // something still holds is not handed out again.
    engine::CCPoolManager::sharedPoolManager()->pop();  // the frame ends

    // A sprite made directly from the same frame serves as the model for what a reused tile must
    // look like.
    engine::CCSprite* fresh = engine::CCSprite::createWithSpriteFrame(
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("A_30_01.png"));
    for (int col : {4, 5}) {
        engine::CCSprite* again = m_layer->CreateTile("A_30_01.png", col, 4);
        SCOPED_TRACE(col);
        // Either spare may come first; the test does not fix the order of reuse.
        ASSERT_TRUE(again == black || again == grass);
        EXPECT_EQ(again->getPosition(), m_layer->CellTopLeft(col, 4));
        EXPECT_EQ(again->getAnchorPoint(), engine::CCPoint(0.5f, 0.5f));
        EXPECT_EQ(again->getScaleX(), 1.f);
        EXPECT_EQ(again->getScaleY(), 1.f);
        EXPECT_EQ(again->getRotation(), 0.f);
        EXPECT_EQ(again->getVertexZ(), 0.f);
        EXPECT_FALSE(again->isFlipX());
        EXPECT_FALSE(again->isFlipY());
        EXPECT_EQ(again->getColor(), (engine::ccColor3B{255, 255, 255}));
        EXPECT_EQ(again->getOpacity(), 255);
        EXPECT_TRUE(again->isVisible());
        EXPECT_EQ(again->getTag(), fresh->getTag());
        EXPECT_EQ(again->getZOrder(), 0);
        EXPECT_EQ(again->getTextureRect(), fresh->getTextureRect());
        // The quad holds vertices, colours and texture coordinates, so a remnant of the old scale,
        // flip or tint would show here even if the getters look right.
        EXPECT_EQ(std::memcmp(&again->getQuad(), &fresh->getQuad(), sizeof(engine::ccV3F_C4B_T2F_Quad)), 0);
        ASSERT_NE(TileLayer::GetCells(again), nullptr);
        EXPECT_EQ(*TileLayer::GetCells(again), (std::vector<std::pair<int, int>>{{col, 4}}));
        // The reused tile hangs in the batch for ordinary tiles, although one of the two had its z
        // order changed before.
        EXPECT_EQ(again->getParent(), m_layer->GetBatchNodes().at(TileLayer::kTileDepth));
    }
    EXPECT_EQ(TileLayer::GetSpareTileCount(), 0u);
    EXPECT_NE(m_layer->CreateTile("A_30_01.png", 6, 4), nullptr);  // none left: a new one

    // A tile someone still holds after the clear is not handed out, nor changed.
    engine::CCSprite* kept = m_layer->GetTile(4, 4);
    kept->retain();
    kept->setFlipX(true);
    m_layer->Clear();
    engine::CCPoolManager::sharedPoolManager()->pop();
    // Three tiles are asked for while only two others were cleared, so a held tile would turn up
    // here if it were handed out.
    for (int col = 0; col < 3; ++col) EXPECT_NE(m_layer->CreateTile("grass01.png", col, 0), kept);
    EXPECT_TRUE(kept->isFlipX());
    EXPECT_EQ(kept->getParent(), nullptr);
    kept->release();

    // The level's end gives the spares back.
    m_layer->Clear();
    // These are the tiles of columns 0 to 2; the kept one did not come back to the spares.
    EXPECT_EQ(TileLayer::GetSpareTileCount(), 3u);
    TileMap::ReleaseCached();
    EXPECT_EQ(TileLayer::GetSpareTileCount(), 0u);
}

TEST_F(TileLayerTest, SegmentBuildFillsBlackAreasAndHangsTerrainColumns) {
    TilePatterns::Clear();
    TilePattern pattern("p_2");
    pattern.AddVariant({TileDesc("A_30_", 1, false), TileDesc("A_03_", 1, false)});
    TilePatterns::Add(pattern);

    TileMap map("blocks");
    map.Build();
    TileLayer* layer = map.GetTileLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), &map);

    // Extruded by default: reaches 20 tiles below the map, bleeding one point past each side.
    engine::CCSprite* deep = layer->GetTile(1, 8);
    ASSERT_NE(deep, nullptr);
    // Two columns by three rows, rows 6 to 8. The part that reaches below the map is drawn but
    // occupies no cells.
    EXPECT_EQ(TileLayer::GetCells(deep)->size(), 6u);
    EXPECT_EQ(layer->GetTile(2, 6), deep);
    EXPECT_EQ(layer->GetTile(3, 8), nullptr);
    // x is 1 * 36 less the one point of bleed, and y is 20 * 36 below the map's bottom.
    EXPECT_EQ(deep->getPosition(), engine::CCPoint(35, -720));
    // 756 is the 720 below the map plus the 36 of row 9, and 108 is the three rows of the area, so
    // the top edge lies at 864 - 720 = 144.
    EXPECT_FLOAT_EQ(deep->getScaleY() * 16.f, 756.f + 108.f);
    // Two columns of 36 plus one point on each side.
    EXPECT_FLOAT_EQ(deep->getScaleX() * 16.f, 74.f);
    EXPECT_EQ(deep->getColor().r, 0);
    engine::CCSprite* flat = layer->GetTile(7, 8);  // "extrude" "none": its own rectangle only
    ASSERT_NE(flat, nullptr);
    // 7 * 36 - 1 is 251; the bottom edge stays at row 8, 36 points up.
    EXPECT_EQ(flat->getPosition(), engine::CCPoint(251, 36));
    EXPECT_FLOAT_EQ(flat->getScaleY() * 16.f, 36.f);
    EXPECT_EQ(TileLayer::GetCells(layer->GetTile(9, 0))->size(), 1u);  // cut at the map's edge

    // Terrain hangs downward from its cell; inside a black area nothing; at the bottom row one piece.
    engine::CCSprite* top = layer->GetTile(5, 5);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(layer->GetTile(5, 6), nullptr);
    EXPECT_NE(layer->GetTile(5, 6), top);
    // The cell's corner is at (180, 180) and the sprite is placed by its centre, hence the 8, half
    // a frame. With the small offsets the centre comes to (187.2, 171.75).
    EXPECT_FLOAT_EQ(top->getPositionX(), 180.f + 8.f - 0.8f);
    EXPECT_FLOAT_EQ(top->getPositionY(), 5 * 36.f + 0.25f - 8.5f);
    EXPECT_EQ(layer->GetTile(1, 7), deep);
    EXPECT_NE(layer->GetTile(3, 9), nullptr);

    map.Release();
    // Release empties the grid but keeps the layer, so this pointer is still good.
    EXPECT_EQ(layer->GetTile(5, 5), nullptr);
    map.Build();  // built again on the same, emptied layer
    EXPECT_EQ(map.GetTileLayer(), layer);
    EXPECT_NE(layer->GetTile(5, 5), nullptr);
    map.Clear();
    // Clear, unlike Release, gives up the layer. The test holds no reference of its own, so the
    // old pointer must not be used from here on.
    EXPECT_EQ(map.GetTileLayer(), nullptr);

    // The fixture's TearDown does not clear the patterns, so the test does it.
    TilePatterns::Clear();
}

// Takes the level objects a segment hands over.
class ObjectTaker : public IGroundObjectGenerator {
public:
    void AddGroundObject(int, const engine::CCPoint, const engine::CCPoint, TileMap*,
                         const std::map<int, std::string> props) override {
        // Entry 0 is the object's value, such as "crystal"; at() throws if an object arrives
        // without it.
        values.push_back(props.at(0));
    }
    void SpawnGroundObjects() override {}
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return true; }
    void ReleaseSegment(TileMap*) override {}
    std::vector<std::string> values;
};

TEST_F(TileLayerTest, UnusableObjectsAreReportedByFileAndLeftOutWhileTheRestIsBuilt) {
    TilePatterns::Clear();
    TilePattern pattern("p_2");
    pattern.AddVariant({TileDesc("A_30_", 1, false), TileDesc("A_03_", 1, false)});
    TilePatterns::Add(pattern);
    ObjectTaker taker;
    TileMap::SetGroundObjectGenerator(&taker);

    // An unknown terrain pattern and a "trigger" that is not a point, each before a good object.
    TileMap map("odd/badterrain");
    ASSERT_NO_THROW(map.Build());
    TileLayer* layer = map.GetTileLayer();
    ASSERT_NE(layer, nullptr);
    // The object with the unknown pattern leaves its cell empty, while the next one still hangs
    // both of its pieces, in rows 0 and 1.
    EXPECT_EQ(layer->GetTile(0, 0), nullptr);
    EXPECT_NE(layer->GetTile(1, 0), nullptr);
    EXPECT_NE(layer->GetTile(1, 1), nullptr);
    // The bad trigger never reaches the generator, and the object after it does.
    EXPECT_EQ(taker.values, (std::vector<std::string>{"crystal"}));
    ASSERT_EQ(m_platform->reports.size(), 2u);
    for (const auto& report : m_platform->reports) EXPECT_EQ(report.context, "Loading tile map: tilesets/odd/badterrain.tmx");
    // Reports come in the order of the failures, the terrain object first and the trigger second,
    // and each quotes the object so it can be found in the file.
    EXPECT_NE(m_platform->reports[0].reason.find("terrain object \"nope\" at {0,324}"), std::string::npos);
    EXPECT_NE(m_platform->reports[0].reason.find("Cannot find ending type."), std::string::npos);
    EXPECT_NE(m_platform->reports[1].reason.find("\"trigger\" \"{5}\" is not a point"), std::string::npos);

    // The generator points at the local taker, so it has to be unregistered before the test
    // returns.
    TileMap::ResetGenerators();
    TilePatterns::Clear();
}

}  // namespace
