// Feeds arbitrary bytes to the segment map reader, then walks what it read as the segment build
// does: every group's objects with their properties and polygon points.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "Game/Level/Tiles/TmxReader.h"
#include "Game/Foundation/ErrorReport.h"

// Reports go nowhere here; the reader only has to survive.
void game::ReportErrorToPlatform(const std::exception&, const std::string&, const std::string&, int) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::TmxMap map;
    game::TmxReader::Parse(reinterpret_cast<const char*>(data), size, "tilesets/fuzz.tmx", 0.140625f, map);
    float sum = map.tileWidth + map.tileHeight + static_cast<float>(map.width * map.height);
    for (const auto& [name, group] : map.objectGroups) {
        sum += static_cast<float>(name.size());
        for (const auto& object : group->objects) {
            sum += object->x + object->y + object->width + object->height;
            std::string value;
            if (object->TryGetProperty("trigger", value)) sum += static_cast<float>(value.size());
            for (const auto& p : object->points) sum += p.x - p.y;
        }
    }
    volatile float sink = sum;
    (void)sink;
    return 0;
}
