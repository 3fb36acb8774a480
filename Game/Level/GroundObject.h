#pragma once
// One level object read from a tile-map segment. Its properties are kept by the small integer id
// the level loader gives each property it reads (4 "prob", 15 "set", 16 "member", 17 "switch",
// 18 the size in tiles written as "{w,h}").
#include <map>
#include <string>

namespace game {

class GroundObject {
public:
    using Properties = std::map<int, std::string>;

    // The property's text (possibly empty), or `defaultText` when the object lacks it.
    static std::string GetProperty(const Properties& properties, int key, std::string defaultText) {
        auto it = properties.find(key);
        return it != properties.end() ? it->second : defaultText;
    }
};

}  // namespace game
