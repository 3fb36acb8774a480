#pragma once
// Which blocks of a texture are wholly opaque and which wholly empty (every channel 0), kept as
// summed tables so that any rectangle of texels is asked about at the cost of a few reads. The
// renderer draws a quad over opaque texels without blending and leaves out quads, or the parts of
// quads, over empty ones: neither changes a pixel. Beside the blocks, a bit a side of 4 texels says
// the same of smaller pieces, so that a big soft picture (a glow stretched over the screen) can be
// cut close to its rim row by row.
#include <cstdint>
#include <vector>

#include "Engine/Geometry/ccTypes.h"

namespace engine {

// Texels [x0, x1) x [y0, y1), rows counted from the first row of the picture.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class TextureCoverage {
public:
    static constexpr int kBlock = 16;  // texels a side
    static constexpr int kFine = 2;    // texels a side of a fine block
    // What a fine column holds over some fine rows (bits of fineColumns' answers).
    static constexpr uint8_t kNotEmpty = 1, kNotOpaque = 2;

    // Reads RGBA8888 rows (first row first) as a texture of `format` samples them. Formats that
    // never sample opaque or empty leave the coverage unknown (every query false).
    void build(const uint8_t* rgba, int width, int height, CCTexture2DPixelFormat format);
    void clear();
    bool known() const { return m_blocksWide > 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Every texel of the rectangle (clamped to the texture) samples with alpha 1, or samples as
    // zero in every channel. False for an empty rectangle or unknown coverage.
    bool allOpaque(const TexelRect& r) const;
    bool allEmpty(const TexelRect& r) const;
    // Shrinks `r` (never grows it) to the blocks that hold a texel that is not empty. False when
    // none does.
    bool tighten(TexelRect& r) const;
    // For fine columns fx0..fx1 (inclusive): whether any of fine rows fy0..fy1 there holds a texel
    // that is not empty (kNotEmpty) or not opaque (kNotOpaque). Columns and rows off the texture
    // answer as its edge does, which is what a clamped texel samples. Unknown coverage holds both.
    void fineColumns(int fx0, int fx1, int fy0, int fy1, std::vector<uint8_t>& out) const;
    int fineWide() const { return m_fineWide; }
    int fineHigh() const { return m_fineHigh; }

private:
    // Blocks bx0..bx1 x by0..by1 (inclusive) of a table: how many are marked.
    uint32_t count(const std::vector<uint32_t>& table, int bx0, int by0, int bx1, int by1) const;
    // The block range of a rectangle; false when it holds no texel of the texture.
    bool blocks(const TexelRect& r, int& bx0, int& by0, int& bx1, int& by1) const;
    bool fineBit(const std::vector<uint64_t>& bits, int fx, int fy) const;

    int m_width = 0, m_height = 0;
    int m_blocksWide = 0, m_blocksHigh = 0;
    std::vector<uint32_t> m_notOpaque;  // summed: blocks with a texel that is not opaque
    std::vector<uint32_t> m_notEmpty;   // summed: blocks with a texel that is not empty
    int m_fineWide = 0, m_fineHigh = 0;
    std::vector<uint64_t> m_fineNotOpaque, m_fineNotEmpty;  // a bit a fine block, rows of m_fineWide
};

}  // namespace engine
