/*
 * Fills a segment's record from its map's name and text properties.
 */
#include "Game/Level/TilesetInfo.h"

#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/TileMapBase.h"

namespace game {

TilesetInfo::TilesetInfo(const TileMapBase& map) : path(map.GetName()) {
    int value = 0;
    // A missing or unreadable rank becomes 0, so the segment is usable from difficulty 0 up.
    rank = StringUtils::FromString(value, map.GetProperty("rank")) ? value : 0;
    const std::string categoryName = map.GetProperty("category");
    // SegmentRelax is the fallback category.
    category = SegmentCategoryMap.GetValue(categoryName, SegmentRelax);
    const std::string bossName = map.GetProperty("bosstype");
    bossType = BossTypeMap.GetValue(bossName, BossNone);
}

}  // namespace game
