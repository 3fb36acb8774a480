#pragma once
// Which texels of a texture are opaque, which empty (every channel 0) and which opaque white (every
// channel 1, so that a quad over them shows its vertex colours alone): a bit a texel for each,
// and blocks of them in summed tables, so that any rectangle of texels is asked about at the cost
// of a few reads and, where its blocks are mixed, a scan of its rows a machine word at a time. The
// renderer draws a quad over opaque texels without blending and leaves out quads, or the parts of
// quads, over empty ones: neither changes a pixel. Answers hold to the texel, so that a frame
// packed off any grid is opaque right up to its rim, and a big soft picture (a glow stretched over
// the screen) can be cut close to its rim row by row.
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
    // What a column of texels holds over some rows (bits of columns' answers).
    static constexpr uint8_t kNotEmpty = 1, kNotOpaque = 2;

    // Reads RGBA8888 rows (first row first) as a texture of `format` samples them. Formats that
    // never sample opaque or empty leave the coverage unknown (every query false).
    void build(const uint8_t* rgba, int width, int height, CCTexture2DPixelFormat format);
    void clear();
    bool known() const { return m_blocksWide > 0; }
    // Names this coverage's answers: a new number at each build, never given to another (0 when
    // unknown), so what was worked out from them may be kept under it after the texture is gone.
    uint64_t serial() const { return m_serial; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Every texel of the rectangle (clamped to the texture) samples with alpha 1, or samples as
    // zero in every channel. False for an empty rectangle or unknown coverage.
    bool allOpaque(const TexelRect& r) const;
    bool allEmpty(const TexelRect& r) const;
    // Every texel of the rectangle samples as 1 in every channel.
    bool allWhite(const TexelRect& r) const;
    // Shrinks `r` (never grows it) to the blocks that hold a texel that is not empty. False when
    // none does.
    bool tighten(TexelRect& r) const;
    // For columns x0..x1 (inclusive): whether any of rows y0..y1 there holds a texel that is not
    // empty (kNotEmpty) or not opaque (kNotOpaque). Columns and rows off the texture answer as its
    // edge does, which is what a clamped texel samples. Unknown coverage holds both.
    void columns(int x0, int x1, int y0, int y1, std::vector<uint8_t>& out) const;

private:
    // Blocks bx0..bx1 x by0..by1 (inclusive) of a table: how many are marked.
    uint32_t count(const std::vector<uint32_t>& table, int bx0, int by0, int bx1, int by1) const;
    // The block range of a rectangle; false when it holds no texel of the texture.
    bool blocks(const TexelRect& r, int& bx0, int& by0, int& bx1, int& by1) const;
    // No texel of the rectangle is marked in `bits`, asked of the tables first and of the texels
    // only where the rectangle's rim cuts through blocks that are marked.
    bool noneMarked(const TexelRect& r, const std::vector<uint32_t>& table, const std::vector<uint64_t>& bits) const;
    // No texel of [x0, x1) x [y0, y1) (inside the texture) is marked in `bits`.
    bool noTexelMarked(const std::vector<uint64_t>& bits, int x0, int y0, int x1, int y1) const;

    uint64_t m_serial = 0;
    int m_width = 0, m_height = 0;
    int m_blocksWide = 0, m_blocksHigh = 0;
    std::vector<uint32_t> m_notOpaque;  // summed: blocks with a texel that is not opaque
    std::vector<uint32_t> m_notEmpty;   // summed: blocks with a texel that is not empty
    std::vector<uint32_t> m_notWhite;   // summed: blocks with a texel that is not opaque white
    int m_wordsARow = 0;
    std::vector<uint64_t> m_texelNotOpaque, m_texelNotEmpty, m_texelNotWhite;  // a bit a texel, rows of m_wordsARow words
};

}  // namespace engine
