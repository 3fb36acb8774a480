#pragma once
// One level object read from a tile-map segment, as the segment hands it to the level. Its
// properties are kept by the small integer id the segment build gives each property it reads
// (0 the kind's value, 4 "prob", 5 "size", 10 "triggers", 12 "flipX", 15 "set", 16 "member",
// 17 "switch", 18 the size in tiles written as "{w,h}", 19 "props"; see TileMap::Build).
#include <map>
#include <string>

#include "Engine/Geometry/CCGeometry.h"

namespace game {

class TileMap;

class GroundObject {
public:
    using Properties = std::map<int, std::string>;

    // Property ids read by the level and its placers.
    static constexpr int kValue = 0;
    static constexpr int kSegmentName = 3;
    static constexpr int kChance = 4;
    static constexpr int kSize = 5;
    static constexpr int kTriggers = 10;
    static constexpr int kFlipX = 12;
    static constexpr int kFlipY = 13;
    static constexpr int kLevel = 14;
    static constexpr int kSet = 15;
    static constexpr int kMember = 16;
    static constexpr int kSwitch = 17;
    static constexpr int kTileSize = 18;
    static constexpr int kProps = 19;

    // Kinds, by the property that marked the object in the map.
    enum Kind { Pick = 0, Trap = 1, Enemy = 2, Character = 3, Obstacle = 4, Decor = 5, PickFunc = 6 };

    GroundObject() = default;
    GroundObject(int kind, const engine::CCPoint& position, const engine::CCPoint& segmentPosition, TileMap* segment,
                 Properties properties)
        : kind(kind), position(position), segmentPosition(segmentPosition), segment(segment),
          properties(std::move(properties)) {}

    int kind = 0;                     // 0 pick, 1 trap, 2 enemy, 3 character, 4 obstacle, 5 decor, 6 pickfunc
    engine::CCPoint position;         // in the level (design points)
    engine::CCPoint segmentPosition;  // inside its segment
    TileMap* segment = nullptr;       // the segment it belongs to, none for objects made by obstacles
    Properties properties;
    // Work fields of the level's spawning: the percent chance of being spawned (100 always, 0 never),
    // the running sum of a switch group's chances, and the object's group names.
    int chance = 0;
    int runningSum = 0;
    std::string setName;
    std::string memberName;
    std::string switchName;

    // The property's text (possibly empty), or `defaultText` when the object lacks it.
    static std::string GetProperty(const Properties& properties, int key, std::string defaultText) {
        auto it = properties.find(key);
        return it != properties.end() ? it->second : defaultText;
    }
    std::string GetProperty(int key, std::string defaultText) const {
        return GetProperty(properties, key, std::move(defaultText));
    }
    bool HasProperty(int key) const { return properties.count(key) != 0; }
    // The property's text, empty when the object lacks it, without a copy.
    const std::string& GetPropertyText(int key) const {
        static const std::string none;
        auto it = properties.find(key);
        return it != properties.end() ? it->second : none;
    }
    // The property's text; throws "Cannot find element in property container." when it is absent.
    const std::string& GetRequiredProperty(int key) const {
        auto it = properties.find(key);
        if (it == properties.end()) throw "Cannot find element in property container.";
        return it->second;
    }
};

}  // namespace game
