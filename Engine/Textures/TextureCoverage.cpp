/*
 * Answers whether a rectangle of a texture is wholly opaque, empty or white without going back to
 * its pixels. build() sets a bit for each texel that fails a property, then sums the marked blocks
 * into tables, so that counting marks over a range of blocks takes four reads. The rectangle tests
 * ask the tables first and read single bits only where whole blocks do not settle the answer. When
 * nothing is known, the answers are the cautious ones: false from the three tests, and both marks
 * set from columns().
 */
#include "Engine/Textures/TextureCoverage.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {

// Bits lo..hi (inclusive, 0 to 63) of a word.
uint64_t Bits(int lo, int hi) {
    // A shift by 64 is undefined, so hi 63 is a case of its own. Bits(4, 7) is 0xFF without 0x0F,
    // which is 0xF0.
    const uint64_t upTo = hi >= 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1;
    return upTo & ~((uint64_t(1) << lo) - 1);
}

// Textures are read on loader threads as well.
std::atomic<uint64_t> g_serials{0};

}  // namespace

void TextureCoverage::clear() {
    m_serial = 0;
    m_width = m_height = m_blocksWide = m_blocksHigh = m_wordsARow = 0;
    // Swapping with an empty vector gives the memory back, which clear() on the vector would not
    // promise.
    std::vector<uint32_t>().swap(m_notOpaque);
    std::vector<uint32_t>().swap(m_notEmpty);
    std::vector<uint32_t>().swap(m_notWhite);
    std::vector<uint64_t>().swap(m_texelNotOpaque);
    std::vector<uint64_t>().swap(m_texelNotEmpty);
    std::vector<uint64_t>().swap(m_texelNotWhite);
}

void TextureCoverage::build(const uint8_t* rgba, int width, int height, CCTexture2DPixelFormat format) {
    // Runs first, so that bad input or a format not listed below leaves the cleared state, not the
    // marks of an earlier texture.
    clear();
    if (!rgba || width <= 0 || height <= 0) return;
    bool alphaSamples = false;  // the format keeps alpha (else every texel is opaque)
    switch (format) {
        case kCCTexture2DPixelFormat_RGB888:
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_I8: break;
        // Full alpha stays full and all-zero texels stay zero in each of these.
        case kCCTexture2DPixelFormat_RGBA8888:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1: alphaSamples = true; break;
        default: return;
    }
    // Counted up before use, so the first build gets 1 and the 0 set by clear() stays distinct.
    m_serial = ++g_serials;
    m_width = width;
    m_height = height;
    // Rounded up, so a partial block at the right or bottom edge counts. If kBlock is 8, a width
    // of 20 gives 3 blocks.
    m_blocksWide = (width + kBlock - 1) / kBlock;
    m_blocksHigh = (height + kBlock - 1) / kBlock;
    m_wordsARow = (width + 63) / 64;
    const std::size_t words = std::size_t(m_wordsARow) * std::size_t(height);
    m_texelNotOpaque.assign(words, 0);
    // Without alpha no texel can be empty, so every bit is set at once, even those past the width;
    // readers mask these off.
    m_texelNotEmpty.assign(words, alphaSamples ? 0 : ~uint64_t(0));
    m_texelNotWhite.assign(words, 0);
    // The full value of a channel stays full in every format here; without alpha, alpha samples 1.
    const uint32_t whiteMask = alphaSamples ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + std::size_t(y) * std::size_t(width) * 4;
        uint64_t* notOpaque = &m_texelNotOpaque[std::size_t(y) * std::size_t(m_wordsARow)];
        uint64_t* notEmpty = &m_texelNotEmpty[std::size_t(y) * std::size_t(m_wordsARow)];
        uint64_t* notWhite = &m_texelNotWhite[std::size_t(y) * std::size_t(m_wordsARow)];
        for (int x = 0; x < width; ++x) {
            uint32_t texel;
            std::memcpy(&texel, row + std::size_t(x) * 4, 4);
            const uint64_t bit = uint64_t(1) << (x % 64);
            if ((texel & whiteMask) != whiteMask) notWhite[x / 64] |= bit;
            if (!alphaSamples) continue;
            if (row[std::size_t(x) * 4 + 3] != 255) notOpaque[x / 64] |= bit;
            // Empty means that all four bytes are zero; a texel with zero alpha but some colour is
            // still marked.
            if (texel != 0) notEmpty[x / 64] |= bit;
        }
    }
    // A block is marked when one of its texels is; the marks are then summed. A block's texels
    // lie in one word of each row (64 is a multiple of kBlock).
    static_assert(64 % kBlock == 0, "a block's row of texels within one word");
    // The tables have one extra row and column of zeros at the top and left, so the sums need no
    // special case at the edges.
    const std::size_t stride = std::size_t(m_blocksWide) + 1;
    m_notOpaque.assign(stride * (std::size_t(m_blocksHigh) + 1), 0);
    m_notEmpty.assign(m_notOpaque.size(), 0);
    m_notWhite.assign(m_notOpaque.size(), 0);
    auto marked = [&](const std::vector<uint64_t>& bits, int bx, int by) -> uint32_t {
        const int x0 = bx * kBlock, x1 = std::min(width, x0 + kBlock) - 1;
        // The block is cut at the texture's width, so the mask leaves out the unused bits of a
        // row's last word.
        const uint64_t mask = Bits(x0 % 64, x1 % 64);
        const int y1 = std::min(height, (by + 1) * kBlock);
        for (int y = by * kBlock; y < y1; ++y)
            if (bits[std::size_t(y) * std::size_t(m_wordsARow) + std::size_t(x0 / 64)] & mask) return 1;
        return 0;
    };
    for (int by = 0; by < m_blocksHigh; ++by)
        for (int bx = 0; bx < m_blocksWide; ++bx) {
            // An entry holds the number of marked blocks above and to the left of it, its own
            // block included. The diagonal entry is in both neighbours and is taken off once. With
            // marks 1 0 over 1 1, the last entry is 1 + 2 + 1 - 1 = 3.
            const std::size_t at = std::size_t(by + 1) * stride + std::size_t(bx + 1);
            m_notOpaque[at] = marked(m_texelNotOpaque, bx, by) + m_notOpaque[at - 1] + m_notOpaque[at - stride] -
                              m_notOpaque[at - stride - 1];
            m_notEmpty[at] = marked(m_texelNotEmpty, bx, by) + m_notEmpty[at - 1] + m_notEmpty[at - stride] -
                             m_notEmpty[at - stride - 1];
            m_notWhite[at] = marked(m_texelNotWhite, bx, by) + m_notWhite[at - 1] + m_notWhite[at - stride] -
                             m_notWhite[at - stride - 1];
        }
}

// Reports, for each column x0..x1 inclusive, which marks occur in rows y0..y1. out gets one byte
// per column, or none when x1 is below x0.
void TextureCoverage::columns(int x0, int x1, int y0, int y1, std::vector<uint8_t>& out) const {
    // Both marks are set at first, so a texture of unknown coverage is taken as neither empty nor
    // opaque.
    out.assign(std::size_t(std::max(0, x1 - x0 + 1)), uint8_t(kNotEmpty | kNotOpaque));
    if (!known() || x1 < x0) return;
    // Texels off the texture sample its edge (clamped), so the edge's texels answer for them.
    const int ya = std::clamp(std::min(y0, y1), 0, m_height - 1), yb = std::clamp(y1, 0, m_height - 1);
    const int xa = std::clamp(x0, 0, m_width - 1), xb = std::clamp(x1, 0, m_width - 1);
    const std::size_t stride = std::size_t(m_wordsARow);
    for (int word = xa / 64; word <= xb / 64; ++word) {
        const int lo = std::max(xa, word * 64), hi = std::min(xb, word * 64 + 63);
        const uint64_t mask = Bits(lo % 64, hi % 64);
        uint64_t notEmpty = 0, notOpaque = 0;
        for (int y = ya; y <= yb; ++y) {
            const std::size_t at = std::size_t(y) * stride + std::size_t(word);
            notEmpty |= m_texelNotEmpty[at];
            notOpaque |= m_texelNotOpaque[at];
            // Once both marks are set in every wanted column of this word, further rows cannot
            // change the result.
            if ((notEmpty & mask) == mask && (notOpaque & mask) == mask) break;
        }
        for (int x = lo; x <= hi; ++x) {
            const uint8_t holds = uint8_t(((notEmpty >> (x % 64)) & 1 ? kNotEmpty : 0) |
                                          ((notOpaque >> (x % 64)) & 1 ? kNotOpaque : 0));
            // Columns off the texture copy the nearest edge column. With x0 = -2 and x1 = 1,
            // entries 0 to 2 hold column 0 and entry 3 holds column 1.
            if (x >= x0 && x <= x1) out[std::size_t(x - x0)] = holds;
            if (x == xa)
                for (int c = x0; c < xa && c <= x1; ++c) out[std::size_t(c - x0)] = holds;
            if (x == xb)
                for (int c = std::max(xb + 1, x0); c <= x1; ++c) out[std::size_t(c - x0)] = holds;
        }
    }
}

// Counts marked blocks in an inclusive range. In the 1 0 over 1 1 example, the lower right block
// alone is 3 - 2 - 1 + 1 = 1.
uint32_t TextureCoverage::count(const std::vector<uint32_t>& table, int bx0, int by0, int bx1, int by1) const {
    const std::size_t stride = std::size_t(m_blocksWide) + 1;
    auto at = [&](int bx, int by) { return table[std::size_t(by) * stride + std::size_t(bx)]; };
    return at(bx1 + 1, by1 + 1) - at(bx0, by1 + 1) - at(bx1 + 1, by0) + at(bx0, by0);
}

// Cuts the rectangle, whose x1 and y1 are exclusive, to the texture and gives the inclusive range
// of blocks it touches. On false the outputs are not set.
bool TextureCoverage::blocks(const TexelRect& r, int& bx0, int& by0, int& bx1, int& by1) const {
    if (!known()) return false;
    const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
    const int x1 = std::min(r.x1, m_width), y1 = std::min(r.y1, m_height);
    if (x1 <= x0 || y1 <= y0) return false;
    bx0 = x0 / kBlock;
    by0 = y0 / kBlock;
    bx1 = (x1 - 1) / kBlock;
    by1 = (y1 - 1) / kBlock;
    return true;
}

bool TextureCoverage::noTexelMarked(const std::vector<uint64_t>& bits, int x0, int y0, int x1, int y1) const {
    // An empty range holds no mark, which lets noneMarked pass rim strips of zero width or height.
    if (x1 <= x0 || y1 <= y0) return true;
    const std::size_t stride = std::size_t(m_wordsARow);
    for (int word = x0 / 64; word <= (x1 - 1) / 64; ++word) {
        const uint64_t mask = Bits(std::max(x0, word * 64) % 64, std::min(x1 - 1, word * 64 + 63) % 64);
        for (int y = y0; y < y1; ++y)
            if (bits[std::size_t(y) * stride + std::size_t(word)] & mask) return false;
    }
    return true;
}

bool TextureCoverage::noneMarked(const TexelRect& r, const std::vector<uint32_t>& table,
                                 const std::vector<uint64_t>& bits) const {
    int bx0, by0, bx1, by1;
    // A rectangle that is empty or wholly off the texture gives false, so it does not count as
    // opaque, empty or white.
    if (!blocks(r, bx0, by0, bx1, by1)) return false;
    // Zero settles it. A higher count does not, because the mark may lie in a part of a block
    // outside the rectangle.
    if (count(table, bx0, by0, bx1, by1) == 0) return true;
    const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
    const int x1 = std::min(r.x1, m_width), y1 = std::min(r.y1, m_height);
    // The blocks wholly inside (a partial block at the texture's edge is whole to the rectangle).
    const int ix0 = (x0 + kBlock - 1) / kBlock, iy0 = (y0 + kBlock - 1) / kBlock;
    // If kBlock is 8 and x runs from 5 to 30 in a wider texture, blocks 0 to 3 are touched but
    // only 1 and 2 lie wholly inside, leaving texels 5 to 7 and 24 to 29 as rim.
    const int ix1 = x1 == m_width ? m_blocksWide - 1 : x1 / kBlock - 1;
    const int iy1 = y1 == m_height ? m_blocksHigh - 1 : y1 / kBlock - 1;
    if (ix0 > ix1 || iy0 > iy1) return noTexelMarked(bits, x0, y0, x1, y1);
    // These blocks lie inside the rectangle, so a mark in one is a mark in the rectangle.
    if (count(table, ix0, iy0, ix1, iy1) != 0) return false;
    // Only the rim round those blocks is left to read, texel by texel.
    const int ex0 = ix0 * kBlock, ey0 = iy0 * kBlock;
    // The last block can reach past the texture, so its end is cut to the rectangle.
    const int ex1 = std::min(x1, (ix1 + 1) * kBlock), ey1 = std::min(y1, (iy1 + 1) * kBlock);
    // The top and bottom strips take the full width and the side strips only the rows between, so
    // no texel is read twice.
    return noTexelMarked(bits, x0, y0, x1, ey0) && noTexelMarked(bits, x0, ey1, x1, y1) &&
           noTexelMarked(bits, x0, ey0, ex0, ey1) && noTexelMarked(bits, ex1, ey0, x1, ey1);
}

bool TextureCoverage::allOpaque(const TexelRect& r) const { return noneMarked(r, m_notOpaque, m_texelNotOpaque); }

bool TextureCoverage::allEmpty(const TexelRect& r) const { return noneMarked(r, m_notEmpty, m_texelNotEmpty); }

bool TextureCoverage::allWhite(const TexelRect& r) const { return noneMarked(r, m_notWhite, m_texelNotWhite); }

// Shrinks the rectangle in steps of whole blocks, so some empty texels may remain at its sides.
// False means that all touched blocks are empty or nothing is known, and leaves r as it was.
bool TextureCoverage::tighten(TexelRect& r) const {
    int bx0, by0, bx1, by1;
    // The loops below rely on this check: with at least one marked block in range, each of them
    // stops before the range runs out.
    if (!blocks(r, bx0, by0, bx1, by1) || count(m_notEmpty, bx0, by0, bx1, by1) == 0) return false;
    // Each side moves in while the row or column of blocks it would give up is empty.
    while (count(m_notEmpty, bx0, by0, bx0, by1) == 0) ++bx0;
    while (count(m_notEmpty, bx1, by0, bx1, by1) == 0) --bx1;
    while (count(m_notEmpty, bx0, by0, bx1, by0) == 0) ++by0;
    while (count(m_notEmpty, bx0, by1, bx1, by1) == 0) --by1;
    // max and min keep the sides from moving outward, since a block can begin before the rectangle
    // or end after it.
    r.x0 = std::max(r.x0, bx0 * kBlock);
    r.y0 = std::max(r.y0, by0 * kBlock);
    r.x1 = std::min(r.x1, (bx1 + 1) * kBlock);
    r.y1 = std::min(r.y1, (by1 + 1) * kBlock);
    return true;
}

}  // namespace engine
