#pragma once
// What every zone's level sets up alike until the zones' own tile sets and scenery exist: its
// sprite sheet in texture group 2, one surface and one underside group of ground tiles from that
// sheet, and a plain sky behind the run.
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/TileGroup.h"

namespace game {

class LevelBase;

constexpr int kZoneTextureGroup = 2;

// Grass on the surface, roots below the ground.
std::unique_ptr<std::vector<TileGroup>> CreateBasicTileSet();

void SetUpZoneLevel(LevelBase& level, const std::string& sheet);

}  // namespace game
