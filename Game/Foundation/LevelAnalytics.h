#pragma once
// Per-stage counters of the analytics store: stage key 0 is survival, n >= 1 adventure level n.
#include <cstdint>

namespace game {

struct LevelAnalytics {
    int32_t failures = 0;   // "fal"
    int32_t successes = 0;  // "suc"
    int32_t starts = 0;     // "str"

    bool operator==(const LevelAnalytics&) const = default;
};

}  // namespace game
