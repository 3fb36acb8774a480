#pragma once
// A quad that one affine map takes to the texture: a parallelogram on the screen and in the
// texture, its sides along the texture's axes, one colour at every corner. A part of it cut along
// those axes draws every pixel it keeps as the whole quad did, so the renderer may draw only the
// parts over texels that show.
#include <cmath>

#include "Engine/Geometry/ccTypes.h"
#include "Engine/Textures/TextureCoverage.h"

namespace engine {

// Linear filtering reads texels floor(u - 0.5) and the next one, the next weighted by the
// fraction (none at a texel's centre); a weight below 1/256 changes no level. So samples along
// [lo, hi] (in texels) read texels FirstRead(lo) to LastRead(hi).
constexpr float kReadSlack = 1.f / 256;
inline int FirstRead(float lo) { return int(std::floor(lo - 0.5f + kReadSlack)); }
inline int LastRead(float hi) { return int(std::ceil(hi - 0.5f - kReadSlack)); }

// Texels along one side of a quad: the texture's x or y, whichever that side moves.
struct Span {
    float lo, hi;
    bool empty() const { return hi <= lo; }
};

class AffineQuad {
public:
    // False when `q` (in a texture of width x height texels) is not such a quad.
    bool init(const ccV3F_C4B_T2F_Quad& q, int width, int height);
    // The texels along s (bl to br) and along t (bl to tl).
    Span sSpan() const { return Span{m_s0 < m_s1 ? m_s0 : m_s1, m_s0 < m_s1 ? m_s1 : m_s0}; }
    // Not turned in the sheet (s moves the texture's x) and its sides along the screen's axes, so
    // parts cut at one t meet along one exact line whatever their s.
    bool upright() const { return m_upright; }
    Span tSpan() const { return Span{m_t0 < m_t1 ? m_t0 : m_t1, m_t0 < m_t1 ? m_t1 : m_t0}; }
    // The texels a part's samples read.
    TexelRect sampled(const Span& s, const Span& t) const;
    // The spans along s and along t of a texel rectangle grown by the filter's one texel.
    Span sOf(const TexelRect& r) const;
    Span tOf(const TexelRect& r) const;
    // The part of the quad over texels `s` along s and `t` along t. Parts that meet along a
    // boundary get the same corners there, so they leave no gap and cover no pixel twice.
    ccV3F_C4B_T2F_Quad part(const Span& s, const Span& t) const;

private:
    ccV3F_C4B_T2F at(float s, float t) const;
    ccV3F_C4B_T2F m_bl{}, m_br{}, m_tl{}, m_tr{};
    bool m_turned = false;  // s moves the texture's y
    bool m_upright = false;
    float m_s0 = 0, m_s1 = 1, m_t0 = 0, m_t1 = 1;  // texels along s's and t's axis at parameter 0 and 1
};

}  // namespace engine
