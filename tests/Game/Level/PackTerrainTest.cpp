// The terrain columns of the generated pack: every "terrain" object names one of the zones' ground
// patterns and, on a zone's sheet, hangs its pieces from its own cell down to the bottom of the map
// with a surface tile on top, where the black fill leaves the column free.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Assets/TextureManager.h"
#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilePattern.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "Game/LevelFramework/TileLayer.h"
#include "LevelFixture.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

class PackTerrainTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(QUILL_RESOURCES_DIR);
        files->setSearchPaths({"ipad"});
        files->purgeCachedEntries();
        TextureManager::Instance().ReleaseGroup(2);
        TextureManager::Instance().AddToGroup(2, "forest");
        TileMap::ResetGenerators();
        GroundTiles::SetTileGroups(ZoneGround::CreateTileSet(ZoneTable::Get(LevelForest)));
    }
    void TearDown() override {
        GroundTiles::SetTileGroups(nullptr);
        TilePatterns::Clear();
        TileMap::ResetGenerators();
        TextureManager::Instance().ReleaseGroup(2);
        LevelTest::TearDown();
    }
};

TEST_F(PackTerrainTest, EveryTerrainObjectHangsItsPatternUnderASurfaceTile) {
    const fs::path root = fs::path(QUILL_RESOURCES_DIR) / "ipad" / "tilesets";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int columns = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".tmx") continue;
        const std::string name = fs::relative(e.path(), root).replace_extension().generic_string();
        TileMap* map = TileMap::CreateUncached(name);
        ASSERT_NE(map, nullptr) << name;
        map->retain();
        const TileMapObjectGroup* group = map->GetObjectGroup("terrain");
        if (group != nullptr && !group->objects.empty()) {
            SCOPED_TRACE(name);
            map->SetOrigin(engine::CCPoint(0, 0));
            map->Build();
            TileLayer* layer = map->GetTileLayer();
            ASSERT_NE(layer, nullptr);
            for (const auto& object : group->objects) {
                const std::string pattern = object->GetProperty("name");
                ASSERT_NE(TilePatterns::Find(pattern), nullptr) << pattern;
                // Object positions are read bottom-up in points; rows count down from the top.
                const int col = static_cast<int>(std::round(object->x / map->GetTileWidth()));
                const int row = static_cast<int>(std::round(map->GetMapHeight() - object->y / map->GetTileHeight() - 1.f));
                for (int r = row; r < layer->GetRows(); ++r) {
                    engine::CCSprite* piece = layer->GetTile(col, r);
                    ASSERT_NE(piece, nullptr) << "no piece at " << col << ", " << r;
                    EXPECT_EQ(piece->isFlipX(), object->properties.count("flipX") == 1);
                }
                EXPECT_NE(layer->GetTile(col, row - 1), nullptr) << "no surface tile over " << col << ", " << row;
                ++columns;
            }
            map->Clear();
        }
        map->release();
    }
    EXPECT_GT(columns, 100);  // the gaps of the survival and adventure runs have their cliffs
}

}  // namespace
