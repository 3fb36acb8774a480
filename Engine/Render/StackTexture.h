#pragma once
// Quads of one place drawn one over another (a glow and its pulse) composed into one texture of
// their texels, so that the place is filled once instead of once a layer. Premultiplied "over" is
// associative: the composed texel laid over a pixel gives what the layers laid over it in turn
// give, to the rounding of a level. The texels must line up one for one: each layer's quad spans
// the same whole number of texels along each side, from texel centre to texel centre (a sprite's
// frame, flipped or turned as it may be), so that each composed texel is made of one texel of each
// layer, and the composed texture samples between them as each layer would.
//
// The texels are composed on the CPU and uploaded into a texture that no frame in flight reads:
// a picture never depends on how far the rasteriser had got when the texture was written.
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

// The layer's texel under composed texel (x, y): (x0 + x * alongX + y * upX, y0 + x * alongY + y * upY).
struct TexelWalk {
    int x0 = 0, y0 = 0;
    int alongX = 1, alongY = 0, upX = 0, upY = 1;
};

class StackTexture {
public:
    // The composed texture's size (texels a side) for the layers; false when their texels do not
    // line up one for one, or it would be bigger than kMostTexels a side.
    static bool Fit(const StackLayer* layers, std::size_t count, int& columns, int& rows);
    // Which of the layer's texels each composed texel is made of (the layer fits).
    static TexelWalk Walk(const StackLayer& layer, int columns, int rows);
    // The coordinates the composed texture is drawn with in place of the layers' (bl, br, tl, tr).
    static void DrawCoords(int columns, int rows, ccTex2F out[4]);
    // The composed texels that the samples of the place inside `clip` read (the place's corners
    // bl, br, tl, tr in frame pixels, drawn with DrawCoords), with a texel to spare round them:
    // only those need composing. Empty when the place is off `clip`.
    static TexelRect Shown(int columns, int rows, const float x[4], const float y[4], const PixelRect& clip);
    static constexpr int kMostTexels = 2048;
    static constexpr std::size_t kMostLayers = 8;

    // The texels of a layer's texture that a walk reads, kept on the CPU: RGBA bytes of the
    // rectangle `rect`, rows from the texture's first.
    struct Texels {
        TexelRect rect;
        std::vector<uint8_t> rgba;
    };
    // The texels `rect` of the layers laid over each other, each scaled by its colour (bl's: the
    // layer's one colour), into `out`: premultiplied bytes, rows from the first, red first or blue
    // first (`bgra`). `texels[i]` holds what layer i's walk reads there. At most kMostLayers.
    static void Compose(const StackLayer* layers, const Texels* const* texels, std::size_t count, int columns,
                        int rows, const TexelRect& rect, bool bgra, std::vector<uint8_t>& out);

    StackTexture() = default;
    ~StackTexture();
    StackTexture(const StackTexture&) = delete;
    StackTexture& operator=(const StackTexture&) = delete;

    // A texture of its own for composed texels: `width` x `height`, sampled linearly and clamped
    // at its edges, blue-green-red-alpha when `bgra`, else RGBA, of `pixels` (null: left to be
    // written). What is bound stays bound. 0 when the driver makes none.
    static GLuint MakeTexture(int width, int height, bool bgra, const void* pixels);

    // Makes the texture: blue-green-red-alpha texels when `bgra`, else RGBA.
    bool create(int columns, int rows, bool bgra);
    GLuint texture() const { return m_texture; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    bool bgra() const { return m_bgra; }

    // It was made for these layers' texels (their textures and coordinates).
    bool holds(const StackLayer* layers, std::size_t count) const;
    // And holds them composed with their colours, `shown` among the texels composed.
    bool current(const StackLayer* layers, std::size_t count, const TexelRect& shown) const;
    // What was composed last: the layers, and the texels composed.
    void remember(const StackLayer* layers, std::size_t count, const TexelRect& composed);
    const std::vector<StackLayer>& layers() const { return m_layers; }
    const TexelRect& composed() const { return m_composed; }
    // The bytes composed last (of composed(), in the texture's order), when kept after remember:
    // taken from `bytes`, which gets the buffer kept before.
    void keep(std::vector<uint8_t>& bytes) {
        m_kept.rect = m_composed;
        m_kept.rgba.swap(bytes);
    }
    const Texels& kept() const { return m_kept; }
    // Names what it holds: a new number at each composing, never given to another stack nor to a
    // texture's coverage (0 before the first).
    uint64_t serial() const { return m_serial; }
    // The frame that last drew it.
    unsigned used = 0;

private:
    void release();
    GLuint m_texture = 0;
    int m_columns = 0, m_rows = 0;
    bool m_bgra = false;
    std::vector<StackLayer> m_layers;
    TexelRect m_composed;
    uint64_t m_serial = 0;
    Texels m_kept;
};

}  // namespace engine
