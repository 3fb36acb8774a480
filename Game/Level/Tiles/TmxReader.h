#pragma once
// Reads a segment map's TMX text: the root's size attributes, the map's properties and its object
// groups, converted to design points with y up from the map's bottom. Tile layers and tilesets
// inside the file are ignored. What cannot be read is reported with the file's name and left out.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Level/Tiles/TileMapObject.h"

namespace game {

struct TmxMap {
    int width = 0;   // tiles
    int height = 0;
    float tileWidth = 0.f;  // design points
    float tileHeight = 0.f;
    std::map<std::string, std::string> properties;
    std::map<std::string, std::unique_ptr<TileMapObjectGroup>> objectGroups;
};

namespace TmxReader {

// `scale` turns the file's pixels into design points. False (and `out` empty) when the text is
// not a well-formed map document. With `problems` what cannot be read is added there, to be
// reported later with ReportProblems (a reader off the main thread), instead of reported now.
bool Parse(const char* data, size_t size, const std::string& fileName, float scale, TmxMap& out,
           std::vector<std::string>* problems = nullptr);
void ReportProblems(const std::string& fileName, const std::vector<std::string>& problems);
// Sets up the XML parser on the calling thread; before the first Parse on another thread.
void Prepare();

}  // namespace TmxReader
}  // namespace game
