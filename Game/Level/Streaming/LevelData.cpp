/*
 * Builds the list of segment files the game can run on and loads it, with the trap outlines, into
 * the shared stores. Entries carry a folder with either numbers or names.
 */
#include "Game/Level/Streaming/LevelData.h"

#include <string>

#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Traps/LevelShapes.h"

namespace game {
namespace {

// Both ends are included: Range(1, 200) gives 200 numbers.
std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int i = from; i <= to; ++i) numbers.push_back(i);
    return numbers;
}

}  // namespace

std::vector<LevelSegmentStreamer::TilesetEntry> GameTilesetList() {
    std::vector<LevelSegmentStreamer::TilesetEntry> entries;
    entries.push_back({"release", Range(1, 200), {}});
    if (entries.front().numbers.size() >= 2) {
        // Each zone of the table adds a folder of its own under "release", numbered 1 to 100.
        for (const ZoneDescription& zone : ZoneTable::All())
            entries.push_back({"release/" + std::string(zone.name), Range(1, 100), {}});
    }
    entries.push_back({"release", {}, {"BEE001", "BEE002", "BEE003", "BEE004", "BGC001", "BM001", "BS001"}});
    entries.push_back({"release", {}, {"T001", "T002", "T003", "T004", "T005", "T006"}});
    entries.push_back({"special", {}, {"menu"}});
    entries.push_back({"levels", {}, LevelCatalogue::Instance().GetAllSegmentNames()});
    entries.push_back({"release", {}, {"E001"}});
    return entries;
}

void LoadLevelData() {
    ElementContainer* shapes = LevelShapes::Instance();
    if (shapes != nullptr && !shapes->IsInited()) {
        // Marked before loading, so later calls skip the outlines; the segments below are loaded
        // again on every call.
        shapes->SetInited();
        SvgLoader::Load("level.svg", *shapes);
    }
    LevelSegmentStreamer::Instance().LoadTilesets(GameTilesetList());
}

}  // namespace game
