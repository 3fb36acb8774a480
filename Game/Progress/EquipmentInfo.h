#pragma once
// One ownable product: whether it stacks, its number of levels, its stat values and sprite parts.
#include <map>
#include <string>

#include "Game/Foundation/ShopTypes.h"

namespace game {

struct EquipmentInfo {
    EProducts id = ProductNone;
    bool stackable = false;
    // Levels of a levelled product (upgrades 5, boosts 1); 0 or -1 for a single piece owned or not.
    int32_t maxLevel = -1;
    std::map<int32_t, std::string> parts;  // kPartSkin: prefix of the piece's sprite frames
    std::map<int32_t, int32_t> stats;      // EquipmentStat -> value

    // The stat's value, 0 when the record has none.
    int32_t GetStat(int32_t stat) const {
        auto it = stats.find(stat);
        return it != stats.end() ? it->second : 0;
    }
    bool HasStat(int32_t stat) const { return stats.count(stat) != 0; }
    // The skin, "" when the piece has none.
    std::string GetSkin() const {
        auto it = parts.find(kPartSkin);
        return it != parts.end() ? it->second : std::string();
    }
};

}  // namespace game
