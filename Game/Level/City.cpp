/*
 * Registers the city level at static initialisation and supplies its background, colours, sounds
 * and ground tiles. SetupZone runs the base setup first, then the zone's own, and last installs a
 * newly built group list. The frame names and decorations behind that list are file-level tables,
 * filled once and shared by later city levels.
 */
#include "Game/Level/City.h"

#include <iterator>

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Level/ZoneGround.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

namespace {
// Nothing reads the flag; its initialiser is there for the call, which needs this object file to
// be linked in.
const bool s_registered = City::Register();
const engine::ccColor3B kColors[3] = {{38, 54, 66}, {38, 54, 66}, {38, 54, 66}};
std::vector<std::string> s_grass, s_stone, s_bricks;
std::vector<TileDecoration> s_decorationsA, s_decorationsB;
}  // namespace

bool City::Register() {
    return LevelFactory::Instance()->Register(kZone, ZoneGround::MakeLevel<City>, {"city"}, {});
}

void City::SetupZone() {
    LevelBase::SetupZone();
    ZoneGround::SetUpLevel(*this, "city", kColors, CityAmbientSounds, std::size(CityAmbientSounds));
    SetTileGroups(CreateTileSet());
}

BackgroundLayer* City::CreateBackground() { return BackgroundFactory::Create(BackgroundFactory::kCity); }

void City::InitTileNames() {
    // s_decorationsB is only ever appended to, so without this return each new level would
    // lengthen it.
    if (!s_grass.empty()) return;
    s_grass = StringUtils::NumberedFrames("tile_grass_", 1, 15);
    s_stone = StringUtils::NumberedFrames("tile_", 1, 19);
    s_bricks = StringUtils::NumberedFrames("brick_", 1, 16);
    s_decorationsA = ZoneGround::Swords(-7.f);
    for (const std::string& name : StringUtils::NumberedFrames("decor_grass_", 1, 2))
        s_decorationsA.push_back(ZoneGround::Decoration(name, -30, 30, 0.7f, 1.0f, true, -1.f, -3.f));
    for (const TileDecoration& d : ZoneGround::Fenwax(1, 6)) s_decorationsA.push_back(d);
    for (const std::string& name : StringUtils::NumberedFrames("decor_shrub_", 1, 3))
        s_decorationsA.push_back(ZoneGround::TintedDecoration(name, true, kColors[1]));
    s_decorationsB.push_back(ZoneGround::Decoration("decor_grass_06.png", -30, 30, 0.7f, 1.0f, true, 0.f, -3.f));
    s_decorationsB.push_back(ZoneGround::Decoration("decor_grass_08.png", -1, 0, 0.4f, 1.0f, true, 0.f, -2.f));
    for (const TileDecoration& d : ZoneGround::Fenwax(1, 6)) s_decorationsB.push_back(d);
}

std::unique_ptr<std::vector<TileGroup>> City::CreateTileSet() {
    InitTileNames();
    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup grass(0, false);
    grass.AddTiles(s_grass);
    // An edge is filed under the number of the group it leads to: 3 is the stone below, and the
    // stone's edge under 0 leads back to the grass.
    grass.SetEdgeTiles(3, StringUtils::NumberedFrames("tile_grass_end_", 1, 3));
    grass.AddDecorations(s_decorationsA);
    // The grass is handed both lists and the stone only the first. Both lists contain the Fenwax
    // pieces, so the grass is handed those twice.
    grass.AddDecorations(s_decorationsB);
    groups->push_back(grass);
    TileGroup stone(3, false);
    // Keeps the stone going for a long stretch before its edge tiles may lead back to grass.
    stone.SetRun(30, 40);
    stone.AddTiles(s_stone);
    stone.SetEdgeTiles(0, StringUtils::NumberedFrames("tile_grass_start_", 1, 3));
    stone.AddDecorations(s_decorationsA);
    groups->push_back(stone);
    TileGroup bricks(2, true);
    bricks.AddTiles(s_bricks);
    groups->push_back(bricks);
    ZoneGround::BuildTerrainPatterns();
    return groups;
}

}  // namespace game
