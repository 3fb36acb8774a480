/*
 * Turns a quad's corners into an affine map from side parameters to texels, and cuts smaller quads
 * out of it. A successful init must come first: it checks the shape and stores the corners with
 * the texel position of each side's ends. After that, part converts texel spans to parameters
 * through Param and interpolates the corners through at, while sampled, sOf and tOf translate
 * between spans and texel rectangles, swapping axes when the quad is turned.
 */
#include "Engine/Render/AffineQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool SameColours(const ccV3F_C4B_T2F_Quad& q) {
    auto same = [](const ccColor4B& a, const ccColor4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return same(q.bl.colors, q.br.colors) && same(q.bl.colors, q.tl.colors) && same(q.bl.colors, q.tr.colors);
}

// The parameters (0 to 1 from `start` to `end`) of a span's ends, in order.
void Param(float start, float end, const Span& span, float& p0, float& p1) {
    // Divides by the side's length in texels, which is why init refuses a side that moves no
    // texture coordinate. A mirrored side runs backwards: from 64 to 0, the span 16 to 32 gives
    // 0.75 and 0.5, swapped to 0.5 and 0.75, so the part keeps the quad's corner order.
    float a = (span.lo - start) / (end - start), b = (span.hi - start) / (end - start);
    if (a > b) std::swap(a, b);
    p0 = std::clamp(a, 0.f, 1.f);
    p1 = std::clamp(b, 0.f, 1.f);
}

}  // namespace

bool AffineQuad::init(const ccV3F_C4B_T2F_Quad& q, int width, int height) {
    // Every refusal comes before the first member is written, so a failed init leaves the former
    // quad in place.
    if (!SameColours(q) || width <= 0 || height <= 0) return false;
    const ccVertex3F &pbl = q.bl.vertices, &pbr = q.br.vertices, &ptl = q.tl.vertices, &ptr = q.tr.vertices;
    const ccTex2F &tbl = q.bl.texCoords, &tbr = q.br.texCoords, &ttl = q.tl.texCoords, &ttr = q.tr.texCoords;
    auto near = [](float a, float b, float scale) { return std::fabs(a - b) <= 1e-4f * std::max(1.f, scale); };
    const float extent = std::max({std::fabs(pbl.x), std::fabs(pbl.y), std::fabs(ptr.x), std::fabs(ptr.y)});
    // Opposite corners of a parallelogram have equal sums. The tolerance grows with the
    // coordinates because float rounding does.
    if (!near(pbr.x + ptl.x, pbl.x + ptr.x, extent) || !near(pbr.y + ptl.y, pbl.y + ptr.y, extent)) return false;
    if (!near(tbr.u + ttl.u, tbl.u + ttr.u, 1) || !near(tbr.v + ttl.v, tbl.v + ttr.v, 1)) return false;
    // Each side must move only one texture coordinate.
    const float su = tbr.u - tbl.u, sv = tbr.v - tbl.v, tu = ttl.u - tbl.u, tv = ttl.v - tbl.v;
    const bool straight = su != 0 && sv == 0 && tu == 0 && tv != 0;
    const bool turned = su == 0 && sv != 0 && tu != 0 && tv == 0;
    if (!straight && !turned) return false;
    m_turned = turned;
    // Compared exactly, with no tolerance, since upright promises one exact line.
    m_upright = !turned && pbl.y == pbr.y && ptl.y == ptr.y && pbl.x == ptl.x && pbr.x == ptr.x;
    m_bl = q.bl;
    m_br = q.br;
    m_tl = q.tl;
    m_tr = q.tr;
    const float w = float(width), h = float(height);
    m_s0 = turned ? tbl.v * h : tbl.u * w;
    m_s1 = turned ? tbr.v * h : tbr.u * w;
    m_t0 = turned ? tbl.u * w : tbl.v * h;
    m_t1 = turned ? ttl.u * w : ttl.v * h;
    return true;
}

TexelRect AffineQuad::sampled(const Span& s, const Span& t) const {
    const Span& x = m_turned ? t : s;
    const Span& y = m_turned ? s : t;
    // The upper ends are exclusive, hence the + 1: a span of 0 to 16 reads texels -1 to 16 and
    // gives -1 to 17.
    return TexelRect{FirstRead(x.lo), FirstRead(y.lo), LastRead(x.hi) + 1, LastRead(y.hi) + 1};
}

Span AffineQuad::sOf(const TexelRect& r) const {
    return m_turned ? Span{float(r.y0 - 1), float(r.y1 + 1)} : Span{float(r.x0 - 1), float(r.x1 + 1)};
}

Span AffineQuad::tOf(const TexelRect& r) const {
    return m_turned ? Span{float(r.x0 - 1), float(r.x1 + 1)} : Span{float(r.y0 - 1), float(r.y1 + 1)};
}

ccV3F_C4B_T2F_Quad AffineQuad::part(const Span& s, const Span& t) const {
    float s0, s1, t0, t1;
    Param(m_s0, m_s1, s, s0, s1);
    Param(m_t0, m_t1, t, t0, t1);
    ccV3F_C4B_T2F_Quad q;
    q.bl = at(s0, t0);
    q.br = at(s1, t0);
    q.tl = at(s0, t1);
    q.tr = at(s1, t1);
    return q;
}

ccV3F_C4B_T2F AffineQuad::at(float s, float t) const {
    // The quad's own corners as they were, so that a part reaching them draws its edges exactly so.
    if ((s == 0 || s == 1) && (t == 0 || t == 1)) return s == 0 ? (t == 0 ? m_bl : m_tl) : (t == 0 ? m_br : m_tr);
    ccV3F_C4B_T2F v = m_bl;
    v.vertices.x = m_bl.vertices.x + s * (m_br.vertices.x - m_bl.vertices.x) + t * (m_tl.vertices.x - m_bl.vertices.x);
    v.vertices.y = m_bl.vertices.y + s * (m_br.vertices.y - m_bl.vertices.y) + t * (m_tl.vertices.y - m_bl.vertices.y);
    v.texCoords.u = m_bl.texCoords.u + s * (m_br.texCoords.u - m_bl.texCoords.u) + t * (m_tl.texCoords.u - m_bl.texCoords.u);
    v.texCoords.v = m_bl.texCoords.v + s * (m_br.texCoords.v - m_bl.texCoords.v) + t * (m_tl.texCoords.v - m_bl.texCoords.v);
    return v;
}

}  // namespace engine
