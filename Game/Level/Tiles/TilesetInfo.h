#pragma once
// What kind of segment a registered segment file is, from its map properties.
#include <string>

namespace game {

class TileMapBase;

class TilesetInfo {
public:
    explicit TilesetInfo(const TileMapBase& map);

    int rank = 0;        // lowest difficulty at which it may be chosen
    int category = 0;    // SegmentCategory, relax when absent or unknown
    int bossType = -1;   // BossType, -1 when absent or unknown
    std::string path;    // as registered ("release/R001")
};

}  // namespace game
