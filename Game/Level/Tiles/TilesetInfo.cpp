/*
 * Reads rank, category and boss type from a map's text properties into plain numbers. An absent
 * property takes its default silently, while a text that cannot be used takes the same default and
 * is reported with the map's file name.
 */
#include "Game/Level/Tiles/TilesetInfo.h"

#include <stdexcept>

#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/Tiles/TileMapBase.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {

void ReportValue(const TileMapBase& map, const std::string& property, const std::string& value,
                 const std::string& taken) {
    ReportErrorToPlatform(std::runtime_error("the map property \"" + property + "\": \"" + value +
                                             "\" is not known, " + taken + " is taken"),
                          "Loading tile map: tilesets/" + map.GetName() + ".tmx", "TilesetInfo::TilesetInfo", __LINE__);
}

}  // namespace

TilesetInfo::TilesetInfo(const TileMapBase& map) : path(map.GetName()) {
    int value = 0;
    const std::string rankText = map.GetProperty("rank");
    const bool read = StringUtils::FromString(value, rankText);
    // The parse result decides, so whatever a failed read leaves in value is not used.
    rank = read ? value : 0;
    if (!rankText.empty() && !read) ReportValue(map, "rank", rankText, "rank 0");
    const std::string categoryName = map.GetProperty("category");
    category = SegmentCategoryMap.GetValue(categoryName, SegmentRelax);
    // An unknown name and a real "relax" both give SegmentRelax, so the value is turned back into
    // its name and compared with the text; only a difference is reported.
    if (!categoryName.empty() && SegmentCategoryMap.GetName(static_cast<SegmentCategory>(category), "") != categoryName)
        ReportValue(map, "category", categoryName, "\"relax\"");
    const std::string bossName = map.GetProperty("bosstype");
    bossType = BossTypeMap.GetValue(bossName, BossNone);
    // Here the fallback value itself marks the text as unknown.
    if (!bossName.empty() && bossType == BossNone) ReportValue(map, "bosstype", bossName, "no boss");
}

}  // namespace game
