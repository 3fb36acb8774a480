/*
 * Measures a quad as its two triangles, each cut by the four clip edges in turn and then summed.
 * Quads wholly outside or wholly inside the clip skip the cutting. Where a folded quad's triangles
 * overlap, the shared part counts twice.
 */
#include "Engine/Render/QuadFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Pt {
    float x, y;
};

// Keeps the part of `in` (n points) on the inner side of one clip edge; returns the points kept.
template <typename Inside, typename Cross>
int ClipEdge(const Pt* in, int n, Pt* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Pt& a = in[i];
        const Pt& b = in[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out[m++] = a;
        // A side that crosses the edge adds the crossing point, so the output keeps the order
        // around the polygon. With no points left, the loop does not run and the result stays
        // empty.
        if (ina != inb) out[m++] = cross(a, b);
    }
    return m;
}

double PolygonArea(const Pt* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % n];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The sign only tells the winding, so mirrored quads measure the same.
    return std::fabs(twice) / 2;
}

double TriangleArea(Pt a, Pt b, Pt c, const PixelRect& clip) {
    // Each of the four cuts adds at most one corner to a convex shape, so 7 points are the most
    // and 9 are room enough.
    Pt bufA[9] = {a, b, c}, bufB[9];
    int n = 3;
    // The crossing is only worked out between an inside and an outside point, so their x differ
    // and the division holds; the same goes for y below.
    n = ClipEdge(bufA, n, bufB, [&](Pt p) { return p.x >= clip.left; },
                 [&](Pt p, Pt q) { float t = (clip.left - p.x) / (q.x - p.x); return Pt{clip.left, p.y + t * (q.y - p.y)}; });
    n = ClipEdge(bufB, n, bufA, [&](Pt p) { return p.x <= clip.right; },
                 [&](Pt p, Pt q) { float t = (clip.right - p.x) / (q.x - p.x); return Pt{clip.right, p.y + t * (q.y - p.y)}; });
    n = ClipEdge(bufA, n, bufB, [&](Pt p) { return p.y >= clip.bottom; },
                 [&](Pt p, Pt q) { float t = (clip.bottom - p.y) / (q.y - p.y); return Pt{p.x + t * (q.x - p.x), clip.bottom}; });
    n = ClipEdge(bufB, n, bufA, [&](Pt p) { return p.y <= clip.top; },
                 [&](Pt p, Pt q) { float t = (clip.top - p.y) / (q.y - p.y); return Pt{p.x + t * (q.x - p.x), clip.top}; });
    return n >= 3 ? PolygonArea(bufA, n) : 0;
}

}  // namespace

double QuadPixelArea(const float x[4], const float y[4], const PixelRect& clip) {
    if (clip.empty()) return 0;
    const float minX = std::min({x[0], x[1], x[2], x[3]}), maxX = std::max({x[0], x[1], x[2], x[3]});
    const float minY = std::min({y[0], y[1], y[2], y[3]}), maxY = std::max({y[0], y[1], y[2], y[3]});
    // Bounds that merely touch the clip fill nothing.
    if (maxX <= clip.left || minX >= clip.right || maxY <= clip.bottom || minY >= clip.top) return 0;
    const Pt bl{x[0], y[0]}, br{x[1], y[1]}, tl{x[2], y[2]}, tr{x[3], y[3]};
    if (minX >= clip.left && maxX <= clip.right && minY >= clip.bottom && maxY <= clip.top) {
        const Pt a[3] = {bl, br, tl}, b[3] = {tl, br, tr};
        return PolygonArea(a, 3) + PolygonArea(b, 3);
    }
    // A 10 x 10 quad at the origin, clipped from x = 5, gives 12.5 + 37.5 = 50.
    return TriangleArea(bl, br, tl, clip) + TriangleArea(tl, br, tr, clip);
}

}  // namespace engine
