#pragma once
// Rectangles cut around others, for the renderer's cuts of upright quads (what a cover leaves
// showing, what may be drawn before the quads it must stay behind).
#include <cstddef>

namespace engine {

struct RectPiece {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What of `p` lies outside `o`, which overlaps it: the parts below and above `o` across the whole
// width of `p`, then those left and right of it between them, in that order. They do not overlap.
// Returns how many it wrote (0 when `o` holds all of `p`).
constexpr std::size_t kMostRims = 4;
std::size_t RimsAround(const RectPiece& p, const RectPiece& o, RectPiece rims[kMostRims]);

}  // namespace engine
