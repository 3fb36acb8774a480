#include "Engine/Render/ViewportCut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

float Lerp(float a, float b, float s) { return s == 0 ? a : s == 1 ? b : a + (b - a) * s; }

bool Planar(float bl, float br, float tl, float tr) { return tr - tl == br - bl && tl - bl == tr - br; }

// The corner at fractions s (from bl towards br) and t (from bl towards tl) of the quad.
ccV3F_C4B_T2F At(const ccV3F_C4B_T2F_Quad& q, float s, float t, float x, float y) {
    auto mix = [s, t](float bl, float br, float tl, float tr) { return Lerp(Lerp(bl, br, s), Lerp(tl, tr, s), t); };
    ccV3F_C4B_T2F v;
    v.vertices = {x, y, mix(q.bl.vertices.z, q.br.vertices.z, q.tl.vertices.z, q.tr.vertices.z)};
    v.texCoords = {mix(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u),
                   mix(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v)};
    const uint8_t* bl = &q.bl.colors.r;
    const uint8_t* br = &q.br.colors.r;
    const uint8_t* tl = &q.tl.colors.r;
    const uint8_t* tr = &q.tr.colors.r;
    uint8_t* out = &v.colors.r;
    for (int c = 0; c < 4; ++c) out[c] = uint8_t(std::lround(mix(bl[c], br[c], tl[c], tr[c])));
    return v;
}

// The point a fraction t of the way from a to b.
ccV3F_C4B_T2F Between(const ccV3F_C4B_T2F& a, const ccV3F_C4B_T2F& b, float t) {
    ccV3F_C4B_T2F v;
    v.vertices = {Lerp(a.vertices.x, b.vertices.x, t), Lerp(a.vertices.y, b.vertices.y, t),
                  Lerp(a.vertices.z, b.vertices.z, t)};
    v.texCoords = {Lerp(a.texCoords.u, b.texCoords.u, t), Lerp(a.texCoords.v, b.texCoords.v, t)};
    const uint8_t* ca = &a.colors.r;
    const uint8_t* cb = &b.colors.r;
    uint8_t* out = &v.colors.r;
    for (int c = 0; c < 4; ++c) out[c] = uint8_t(std::lround(Lerp(ca[c], cb[c], t)));
    return v;
}

// Keeps the part of the convex polygon `in` (n corners) on the inner side of one edge of the box:
// side(v) is how far v lies inside (negative outside), edge(v) the coordinate the cut sets, at.
template <typename Side, typename Set>
int KeepInside(const ccV3F_C4B_T2F* in, int n, ccV3F_C4B_T2F* out, Side side, Set set) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ccV3F_C4B_T2F& a = in[i];
        const ccV3F_C4B_T2F& b = in[(i + 1) % n];
        const float da = side(a), db = side(b);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) {
            // From the inner end to the outer one, whichever way round the polygon goes: the two
            // triangles of a quad (and neighbouring quads) walk a shared edge in opposite
            // directions, and must cut it at the very same point or a pixel falls between them.
            ccV3F_C4B_T2F v = da >= 0 ? Between(a, b, da / (da - db)) : Between(b, a, db / (db - da));
            set(v);  // exactly on the edge, whatever the rounding
            out[m++] = v;
        }
    }
    return m;
}

int CutTriangle(const ccV3F_C4B_T2F& a, const ccV3F_C4B_T2F& b, const ccV3F_C4B_T2F& c, const CutBox& box,
                ccV3F_C4B_T2F_Quad* out) {
    ccV3F_C4B_T2F p[8] = {a, b, c}, q[8];
    int n = 3;
    n = KeepInside(p, n, q, [&](const ccV3F_C4B_T2F& v) { return v.vertices.x - box.left; },
                   [&](ccV3F_C4B_T2F& v) { v.vertices.x = box.left; });
    n = KeepInside(q, n, p, [&](const ccV3F_C4B_T2F& v) { return box.right - v.vertices.x; },
                   [&](ccV3F_C4B_T2F& v) { v.vertices.x = box.right; });
    n = KeepInside(p, n, q, [&](const ccV3F_C4B_T2F& v) { return v.vertices.y - box.bottom; },
                   [&](ccV3F_C4B_T2F& v) { v.vertices.y = box.bottom; });
    n = KeepInside(q, n, p, [&](const ccV3F_C4B_T2F& v) { return box.top - v.vertices.y; },
                   [&](ccV3F_C4B_T2F& v) { v.vertices.y = box.top; });
    int written = 0;
    for (int i = 1; i + 1 < n; ++i) out[written++] = {p[0], p[i], p[i + 1], p[i + 1]};
    return written;
}

}  // namespace

int CutQuadToTriangles(const ccV3F_C4B_T2F_Quad& q, const CutBox& box, ccV3F_C4B_T2F_Quad out[kMostCutTriangles]) {
    const int first = CutTriangle(q.bl, q.br, q.tl, box, out);
    return first + CutTriangle(q.tl, q.br, q.tr, box, out + first);
}

QuadCut CutUprightQuad(ccV3F_C4B_T2F_Quad& q, const CutBox& box) {
    const float x0 = q.bl.vertices.x, x1 = q.br.vertices.x, y0 = q.bl.vertices.y, y1 = q.tl.vertices.y;
    if (q.tl.vertices.x != x0 || q.tr.vertices.x != x1 || q.br.vertices.y != y0 || q.tr.vertices.y != y1)
        return QuadCut::Kept;
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float bottom = std::min(y0, y1), top = std::max(y0, y1);
    if (left >= box.left && right <= box.right && bottom >= box.bottom && top <= box.top) return QuadCut::Inside;
    if (right <= box.left || left >= box.right || top <= box.bottom || bottom >= box.top) return QuadCut::Outside;
    if (x0 == x1 || y0 == y1) return QuadCut::Kept;  // nothing to draw, nothing to cut by
    bool planar = Planar(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u) &&
                  Planar(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v) &&
                  Planar(q.bl.vertices.z, q.br.vertices.z, q.tl.vertices.z, q.tr.vertices.z);
    const uint8_t* bl = &q.bl.colors.r;
    const uint8_t* br = &q.br.colors.r;
    const uint8_t* tl = &q.tl.colors.r;
    const uint8_t* tr = &q.tr.colors.r;
    for (int c = 0; c < 4; ++c) planar = planar && tr[c] - tl[c] == br[c] - bl[c] && tl[c] - bl[c] == tr[c] - br[c];
    if (!planar) return QuadCut::Kept;  // its two triangles interpolate apart: a cut would move colours

    // The kept span along each axis, as fractions of the way from bl's side to the far side.
    auto span = [](float from, float to, float lo, float hi, float& s0, float& s1, float& c0, float& c1) {
        c0 = std::clamp(from, lo, hi);
        c1 = std::clamp(to, lo, hi);
        s0 = c0 == from ? 0.f : (c0 - from) / (to - from);
        s1 = c1 == to ? 1.f : (c1 - from) / (to - from);
    };
    float s0, s1, cx0, cx1, t0, t1, cy0, cy1;
    span(x0, x1, box.left, box.right, s0, s1, cx0, cx1);
    span(y0, y1, box.bottom, box.top, t0, t1, cy0, cy1);
    const ccV3F_C4B_T2F_Quad old = q;
    q.bl = At(old, s0, t0, cx0, cy0);
    q.br = At(old, s1, t0, cx1, cy0);
    q.tl = At(old, s0, t1, cx0, cy1);
    q.tr = At(old, s1, t1, cx1, cy1);
    return QuadCut::Cut;
}

}  // namespace engine
