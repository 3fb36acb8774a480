/*
 * Registers the cave level with the factory during static initialisation and, when a level is set
 * up, gives it its look, sounds and ground tiles. SetupZone asks CreateTileSet for a new group
 * list, which draws on name tables shared by all cave levels and filled on first use.
 */
#include "Game/Level/Cave.h"

#include <iterator>

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Level/ZoneGround.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

namespace {
const bool s_registered = Cave::Register();
// All three go to the level setup; the middle one also tints the mushroom decorations.
const engine::ccColor3B kColors[3] = {{28, 58, 77}, {90, 141, 150}, {28, 58, 77}};
std::vector<std::string> s_stone, s_bricks;
std::vector<TileDecoration> s_decorations;
}  // namespace

bool Cave::Register() {
    return LevelFactory::Instance()->Register(kZone, ZoneGround::MakeLevel<Cave>, {"cave"}, {});
}

void Cave::SetupZone() {
    LevelBase::SetupZone();
    ZoneGround::SetUpLevel(*this, "cave", kColors, CaveAmbientSounds, std::size(CaveAmbientSounds));
    SetTileGroups(CreateTileSet());
}

BackgroundLayer* Cave::CreateBackground() { return BackgroundFactory::Create(BackgroundFactory::kCave); }

void Cave::InitTileNames() {
    // The tables outlive a level, so a later level finds s_stone filled and reuses them.
    if (!s_stone.empty()) return;
    s_stone = StringUtils::NumberedFrames("tile_", 1, 31);
    s_bricks = StringUtils::NumberedFrames("brick_", 1, 16);
    s_decorations = ZoneGround::Swords(-7.f);
    for (const TileDecoration& d : ZoneGround::Fenwax(1, 3)) s_decorations.push_back(d);
    for (const std::string& name : StringUtils::NumberedFrames("decor_musroom_", 1, 3))
        s_decorations.push_back(ZoneGround::TintedDecoration(name, false, kColors[1]));
}

std::unique_ptr<std::vector<TileGroup>> Cave::CreateTileSet() {
    InitTileNames();
    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup stone(3, false);
    stone.AddTiles(s_stone);
    stone.AddDecorations(s_decorations);
    // push_back copies the group, so it must be complete by here.
    groups->push_back(stone);
    TileGroup bricks(2, true);
    bricks.AddTiles(s_bricks);
    groups->push_back(bricks);
    // Not part of the returned list: the patterns are rebuilt as a side effect of each call.
    ZoneGround::BuildTerrainPatterns();
    return groups;
}

}  // namespace game
