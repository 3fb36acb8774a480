#pragma once
// Arithmetic on counts that come from a save file or another device's document: such a value can
// be anything a 32-bit number holds, so sums and products saturate at the ends of the range instead
// of wrapping (a wrapped crystal balance or health would be a plainly wrong result).
#include <cstdint>
#include <limits>

namespace game {

inline int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Toward zero, as a cast would, but within the range; not a number gives 0.
inline int32_t SaturateToInt32(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt32(int64_t(a) + int64_t(b)); }

inline int32_t SaturatingMul(int32_t a, int32_t b) { return SaturateToInt32(int64_t(a) * int64_t(b)); }

}  // namespace game
