#pragma once
// The installed tile-group set and the choice of ground tiles from it. A level (or the shop's
// preview) installs its zone's groups before any ground is built; the tile map then asks for the
// next tile of each ground line. Each line keeps its current group (sharing the list it came from,
// which outlives a change of the installed set while a line uses it) and the count of tiles that
// group has supplied: before each tile a threshold is drawn from [min run, max run); while it is
// not below that count the group supplies a tile, otherwise it hands over through one of its edge
// tiles to the group of that edge's kind, whose run starts afresh.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/LevelFramework/TileGroup.h"

namespace game {

class GroundTiles {
public:
    // Takes the list over and installs it; the list installed before is destroyed. Null leaves no
    // set installed.
    static void SetTileGroups(std::unique_ptr<std::vector<TileGroup>> groups);
    // The installed list, or null.
    static const std::vector<TileGroup>* GetTileGroups();

    // The sprite frame name of the next tile of the line in the surface or underside layer; the
    // empty text when the installed set has no group for that layer.
    static std::string ChooseGroundTile(int32_t lineKey, bool underside);

    // The current group of a line, or null before its first tile.
    static const TileGroup* CurrentGroup(int32_t lineKey, bool underside);

    // Forgets every line's state (each level start).
    static void ResetGenerators();
};

}  // namespace game
