#pragma once
// The pixel area a quad fills inside a clip rectangle: what the rasteriser writes for it, so that
// the renderer can count each frame's fill and drop quads that fill nothing.
#include "Engine/Geometry/ccTypes.h"

namespace engine {

struct PixelRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return right <= left || top <= bottom; }
};

// The area, in square pixels, of the quad with corners bl, br, tl, tr (frame pixels) inside `clip`.
// The quad is the two triangles (bl, br, tl) and (tl, br, tr), as the renderer draws it.
double QuadPixelArea(const float x[4], const float y[4], const PixelRect& clip);

}  // namespace engine
