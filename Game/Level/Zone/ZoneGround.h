#pragma once
// What a zone's level sets up from its row of the zone table: the zone's sheet, tint colours and
// ambient sounds, its ground tile set, and the named terrain patterns (the same for every zone:
// their pieces are looked up in whichever zone sheet is loaded).
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/LevelFramework/TileGroup.h"
#include "Game/LevelFramework/ZoneTable.h"

namespace game {

class LevelBase;

namespace ZoneGround {

// A new ground tile set of the zone; also rebuilds the named terrain patterns.
std::unique_ptr<std::vector<TileGroup>> CreateTileSet(const ZoneDescription& zone);

// Clears the pattern registry and fills it with the 31 named terrain patterns.
void BuildTerrainPatterns();

// Starts decoding the zone's sheet (the level's biggest picture) in the background, for the zone
// that is about to be set up; nothing for a type that is no zone.
void PrefetchSheet(int32_t levelType);

// The sheet into the zone's texture group (32-bit colour), the tint colours and ambient sounds.
void SetUpLevel(LevelBase& level, const ZoneDescription& zone);

}  // namespace ZoneGround
}  // namespace game
