#pragma once
// Quads of one place drawn one over another (a glow and its pulse) composed into one texture of
// their texels, so that the place is filled once instead of once a layer. Premultiplied "over" is
// associative: the composed texel laid over a pixel gives what the layers laid over it in turn
// give, to the rounding of a level. The texels must line up one for one: each layer's quad spans
// the same whole number of texels along each side, from texel centre to texel centre (a sprite's
// frame, flipped or turned as it may be), so that each composed texel is made of one texel of each
// layer, and the composed texture samples between them as each layer would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Base/ccGLTypes.h"
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Render/QuadFill.h"
#include "Engine/Textures/TextureCoverage.h"

namespace engine {

struct StackLayer {
    GLuint texture = 0;
    uint64_t serial = 0;  // the texture's coverage serial: names its pixels (0: unknown)
    int width = 0, height = 0;  // the texture's, in texels
    ccV3F_C4B_T2F_Quad quad;    // its coordinates and colours (the corners' places are not read)
};

class StackTexture {
public:
    // The composed texture's size (texels a side) for the layers; false when their texels do not
    // line up one for one, or it would be bigger than kMostTexels a side.
    static bool Fit(const StackLayer* layers, std::size_t count, int& columns, int& rows);
    // The layer's coordinates at the composed texture's corners (bl, br, tl, tr): its own carried
    // half a texel further out, so that each composed texel samples one of its texels at the centre.
    static void CornerCoords(const StackLayer& layer, int columns, int rows, ccTex2F out[4]);
    // The coordinates the composed texture is drawn with in place of the layers' (bl, br, tl, tr).
    static void DrawCoords(int columns, int rows, ccTex2F out[4]);
    // The composed texels that the samples of the place inside `clip` read (the place's corners
    // bl, br, tl, tr in frame pixels, drawn with DrawCoords), with a texel to spare round them:
    // only those need composing. Empty when the place is off `clip`.
    static TexelRect Shown(int columns, int rows, const float x[4], const float y[4], const PixelRect& clip);
    static constexpr int kMostTexels = 2048;

    StackTexture() = default;
    ~StackTexture();
    StackTexture(const StackTexture&) = delete;
    StackTexture& operator=(const StackTexture&) = delete;

    // Makes the texture and the framebuffer that draws into it: blue-green-red-alpha texels when
    // `bgra` and the driver draws into them, else RGBA. False when the driver draws into neither.
    bool create(int columns, int rows, bool bgra);
    GLuint texture() const { return m_texture; }
    GLuint framebuffer() const { return m_framebuffer; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    // It was made for these layers' texels (their textures and coordinates).
    bool holds(const StackLayer* layers, std::size_t count) const;
    // And holds them composed with their colours, `shown` among the texels composed.
    bool current(const StackLayer* layers, std::size_t count, const TexelRect& shown) const;
    // What was composed last: the layers, and the texels composed.
    void remember(const StackLayer* layers, std::size_t count, const TexelRect& composed);
    // The frame that last drew it.
    unsigned used = 0;

private:
    void release();
    GLuint m_texture = 0, m_framebuffer = 0;
    int m_columns = 0, m_rows = 0;
    std::vector<StackLayer> m_layers;
    TexelRect m_composed;
};

}  // namespace engine
