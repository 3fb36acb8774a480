#pragma once
// One level object read from a tile-map segment. Its properties are kept by the small integer id
// the level loader gives each property it reads (4 "prob", 15 "set", 16 "member", 17 "switch",
// 18 the size in tiles written as "{w,h}").
#include <map>
#include <string>

#include "Engine/Geometry/CCGeometry.h"

namespace game {

class TileMap;

class GroundObject {
public:
    using Properties = std::map<int, std::string>;

    int kind = 0;                     // 0 pick, 1 trap, 2 enemy, 3 character, 4 obstacle, 5 decor, 6 pickfunc
    engine::CCPoint position;         // in the level (design points)
    engine::CCPoint segmentPosition;  // inside its segment
    TileMap* segment = nullptr;       // the segment it belongs to, none for objects made by obstacles
    Properties properties;

    // The property's text (possibly empty), or `defaultText` when the object lacks it.
    static std::string GetProperty(const Properties& properties, int key, std::string defaultText) {
        auto it = properties.find(key);
        return it != properties.end() ? it->second : defaultText;
    }
};

}  // namespace game
