/*
 * Registers the forest level at static initialisation and sets up its look, sounds and ground. The
 * tile set comes from the shared meadow builder, fed with the forest's own name tables, which are
 * filled on first use and kept for later levels.
 */
#include "Game/Level/Forest.h"

#include <iterator>

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Level/ZoneGround.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

namespace {
const bool s_registered = Forest::Register();
// The middle colour doubles as the tint of the bushes.
const engine::ccColor3B kColors[3] = {{73, 46, 2}, {111, 58, 14}, {73, 46, 2}};
std::vector<std::string> s_grass, s_hill, s_roots;
std::vector<TileDecoration> s_decorations;
}  // namespace

bool Forest::Register() {
    return LevelFactory::Instance()->Register(kZone, ZoneGround::MakeLevel<Forest>, {"forest"}, {});
}

void Forest::SetupZone() {
    LevelBase::SetupZone();
    ZoneGround::SetUpLevel(*this, "forest", kColors, ForestAmbientSounds, std::size(ForestAmbientSounds));
    SetTileGroups(CreateTileSet());
}

BackgroundLayer* Forest::CreateBackground() { return BackgroundFactory::Create(BackgroundFactory::kForest); }

void Forest::InitTileNames() {
    // s_grass stands for all four tables, so they must be filled together.
    if (!s_grass.empty()) return;
    s_grass = StringUtils::NumberedFrames("tile_grass_", 1, 15);
    s_hill = StringUtils::NumberedFrames("tile_hill_", 1, 7);
    // Turf frames join the hill list, so the tile set receives both as one pool of names.
    for (const std::string& turf : StringUtils::NumberedFrames("tile_turf_", 1, 4)) s_hill.push_back(turf);
    s_roots = StringUtils::NumberedFrames("tile_root_", 1, 7);
    s_decorations = ZoneGround::Swords(-8.f);
    for (const TileDecoration& d : ZoneGround::MeadowGrass()) s_decorations.push_back(d);
    for (const std::string& name : StringUtils::NumberedFrames("decor_bushes_", 1, 3))
        s_decorations.push_back(ZoneGround::TintedDecoration(name, true, kColors[1]));
}

std::unique_ptr<std::vector<TileGroup>> Forest::CreateTileSet() {
    // This method is public and static and may run before any forest level is set up, so it fills
    // the tables itself.
    InitTileNames();
    return ZoneGround::MeadowTileSet(s_grass, s_hill, s_roots, s_decorations);
}

}  // namespace game
