#pragma once
// One object of a segment's object group, already in design points with y up from the map's
// bottom (x, y is the bottom-left corner). Polygon points stay relative to the object's file
// position and keep the file's downward y; the segment build flips them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Geometry/CCGeometry.h"

namespace game {

class TileMapObject {
public:
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;   // 0 for objects without a size (polygons)
    float height = 0.f;
    std::map<std::string, std::string> properties;
    std::vector<engine::CCPoint> points;

    // The property's text, or the empty text when the object lacks it.
    std::string GetProperty(const std::string& name) const {
        auto it = properties.find(name);
        return it != properties.end() ? it->second : std::string();
    }
    bool TryGetProperty(const std::string& name, std::string& out) const {
        auto it = properties.find(name);
        if (it == properties.end()) return false;
        out = it->second;
        return true;
    }
};

// A named object group: its objects in file order.
class TileMapObjectGroup {
public:
    std::string name;
    std::vector<std::unique_ptr<TileMapObject>> objects;
};

}  // namespace game
