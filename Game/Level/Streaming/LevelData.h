#pragma once
// The level data the menu reads once before any level can run: the trap outlines of "level.svg"
// and every segment file of the game (registered and loaded into the tile-map cache).
#include <vector>

#include "Game/Level/Streaming/LevelSegmentStreamer.h"

namespace game {

// The game's segment list in the order the menu hands it over.
std::vector<LevelSegmentStreamer::TilesetEntry> GameTilesetList();

// Loads "level.svg" into the level shapes (once) and the game's segments.
void LoadLevelData();

}  // namespace game
