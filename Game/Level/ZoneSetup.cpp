/*
 * Puts a zone's sheet into the shared texture group, then hands the level a ground of two tile
 * groups whose frames are named by number.
 */
#include "Game/Level/ZoneSetup.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/LevelBase.h"

namespace game {
namespace {

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    // Numbers start at 1: "tile_root_" with a count of 7 runs from tile_root_01.png to
    // tile_root_07.png, and a count of 0 gives an empty list.
    for (int i = 1; i <= count; ++i) names.push_back(prefix + StringUtils::IntToStringPadded(i, 2) + ".png");
    return names;
}

}  // namespace

std::unique_ptr<std::vector<TileGroup>> CreateBasicTileSet() {
    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup grass(0, false);
    grass.AddTiles(Numbered("tile_grass_", 15));
    // Both groups carry the number 0; the second argument tells the underside from the surface.
    TileGroup roots(0, true);
    roots.AddTiles(Numbered("tile_root_", 7));
    groups->push_back(grass);
    groups->push_back(roots);
    return groups;
}

void SetUpZoneLevel(LevelBase& level, const std::string& sheet) {
    TextureManager::Instance().AddToGroup(kZoneTextureGroup, sheet);
    level.SetTileGroups(CreateBasicTileSet());
}

}  // namespace game
