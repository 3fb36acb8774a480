#pragma once
// Cutting upright quads to the viewport before they are drawn. Mesa's software renderer tests each
// vertex against the viewport, and one vertex past it sends its whole draw call down the slow path
// (its quads reach the rasteriser as triangles, not as the rectangles of its 8-bit fast path).
#include "Engine/Geometry/ccTypes.h"

namespace engine {

// The rectangle a quad is cut to, in the quad's own coordinates (world points).
struct CutBox {
    float left = 0, bottom = 0, right = 0, top = 0;
};

enum class QuadCut {
    Inside,   // within the box: left as it was
    Cut,      // cut to the box
    Outside,  // nothing of it lies in the box: left as it was
    Kept,     // not upright, or its texture coordinates or colours are not planar: left as it was
};

// Cuts the quad (corners bl, br, tl, tr; upright: bl and tl share x, br and tr too, bl and br
// share y, tl and tr too) to `box`. The corners that move take the texture coordinates, colours and
// depth found there by interpolating between the old corners (colours rounded to the nearest
// level); the corners that stay keep their values exactly.
QuadCut CutUprightQuad(ccV3F_C4B_T2F_Quad& quad, const CutBox& box);

// What of a quad's two triangles (bl, br, tl) and (tl, br, tr) lies in `box`, as triangles, each
// written as a quad whose top corners coincide (tl == tr), so that it draws as one triangle. The
// corners on the box's edges take the values found there along the triangle's edges. Returns how
// many it wrote; a quad wholly inside gives its two triangles, one wholly outside none.
constexpr int kMostCutTriangles = 10;
int CutQuadToTriangles(const ccV3F_C4B_T2F_Quad& quad, const CutBox& box, ccV3F_C4B_T2F_Quad out[kMostCutTriangles]);

}  // namespace engine
