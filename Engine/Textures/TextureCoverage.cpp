#include "Engine/Textures/TextureCoverage.h"

#include <algorithm>
#include <cstring>

namespace engine {

void TextureCoverage::clear() {
    m_width = m_height = m_blocksWide = m_blocksHigh = m_fineWide = m_fineHigh = 0;
    std::vector<uint32_t>().swap(m_notOpaque);
    std::vector<uint32_t>().swap(m_notEmpty);
    std::vector<uint64_t>().swap(m_fineNotOpaque);
    std::vector<uint64_t>().swap(m_fineNotEmpty);
}

void TextureCoverage::build(const uint8_t* rgba, int width, int height, CCTexture2DPixelFormat format) {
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
    m_width = width;
    m_height = height;
    m_blocksWide = (width + kBlock - 1) / kBlock;
    m_blocksHigh = (height + kBlock - 1) / kBlock;
    m_fineWide = (width + kFine - 1) / kFine;
    m_fineHigh = (height + kFine - 1) / kFine;
    const std::size_t fineBlocks = std::size_t(m_fineWide) * std::size_t(m_fineHigh);
    m_fineNotOpaque.assign((fineBlocks + 63) / 64, 0);
    m_fineNotEmpty.assign(m_fineNotOpaque.size(), alphaSamples ? 0 : ~uint64_t(0));
    auto mark = [](std::vector<uint64_t>& bits, std::size_t at) { bits[at / 64] |= uint64_t(1) << (at % 64); };
    if (alphaSamples) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = rgba + std::size_t(y) * std::size_t(width) * 4;
            const std::size_t fineRow = std::size_t(y / kFine) * std::size_t(m_fineWide);
            for (int fx = 0; fx < m_fineWide; ++fx) {
                const int x1 = std::min(width, (fx + 1) * kFine);
                unsigned minAlpha = 255, any = 0;
                for (int x = fx * kFine; x < x1; ++x) {
                    uint32_t texel;
                    std::memcpy(&texel, row + std::size_t(x) * 4, 4);
                    any |= texel;
                    minAlpha = std::min<unsigned>(minAlpha, row[std::size_t(x) * 4 + 3]);
                }
                if (minAlpha != 255) mark(m_fineNotOpaque, fineRow + std::size_t(fx));
                if (any != 0) mark(m_fineNotEmpty, fineRow + std::size_t(fx));
            }
        }
    }
    // A block is marked when one of its fine blocks is; the marks are then summed.
    const std::size_t stride = std::size_t(m_blocksWide) + 1;
    m_notOpaque.assign(stride * (std::size_t(m_blocksHigh) + 1), 0);
    m_notEmpty.assign(m_notOpaque.size(), 0);
    constexpr int kFinePerBlock = kBlock / kFine;
    auto marked = [&](const std::vector<uint64_t>& bits, int bx, int by) -> uint32_t {
        const int fy1 = std::min(m_fineHigh, (by + 1) * kFinePerBlock), fx1 = std::min(m_fineWide, (bx + 1) * kFinePerBlock);
        for (int fy = by * kFinePerBlock; fy < fy1; ++fy)
            for (int fx = bx * kFinePerBlock; fx < fx1; ++fx)
                if (fineBit(bits, fx, fy)) return 1;
        return 0;
    };
    for (int by = 0; by < m_blocksHigh; ++by)
        for (int bx = 0; bx < m_blocksWide; ++bx) {
            const std::size_t at = std::size_t(by + 1) * stride + std::size_t(bx + 1);
            m_notOpaque[at] = marked(m_fineNotOpaque, bx, by) + m_notOpaque[at - 1] + m_notOpaque[at - stride] -
                              m_notOpaque[at - stride - 1];
            m_notEmpty[at] = marked(m_fineNotEmpty, bx, by) + m_notEmpty[at - 1] + m_notEmpty[at - stride] -
                             m_notEmpty[at - stride - 1];
        }
}

bool TextureCoverage::fineBit(const std::vector<uint64_t>& bits, int fx, int fy) const {
    const std::size_t at = std::size_t(fy) * std::size_t(m_fineWide) + std::size_t(fx);
    return (bits[at / 64] >> (at % 64)) & 1;
}

void TextureCoverage::fineColumns(int fx0, int fx1, int fy0, int fy1, std::vector<uint8_t>& out) const {
    out.assign(std::size_t(std::max(0, fx1 - fx0 + 1)), uint8_t(kNotEmpty | kNotOpaque));
    if (!known()) return;
    // Texels off the texture sample its edge (clamped), so the edge's fine blocks answer for them.
    const int y0 = std::clamp(std::min(fy0, fy1), 0, m_fineHigh - 1), y1 = std::clamp(fy1, 0, m_fineHigh - 1);
    for (int fx = fx0; fx <= fx1; ++fx) {
        const int x = std::clamp(fx, 0, m_fineWide - 1);
        uint8_t holds = 0;
        for (int fy = y0; fy <= y1 && holds != (kNotEmpty | kNotOpaque); ++fy) {
            if (fineBit(m_fineNotEmpty, x, fy)) holds |= kNotEmpty;
            if (fineBit(m_fineNotOpaque, x, fy)) holds |= kNotOpaque;
        }
        out[std::size_t(fx - fx0)] = holds;
    }
}

uint32_t TextureCoverage::count(const std::vector<uint32_t>& table, int bx0, int by0, int bx1, int by1) const {
    const std::size_t stride = std::size_t(m_blocksWide) + 1;
    auto at = [&](int bx, int by) { return table[std::size_t(by) * stride + std::size_t(bx)]; };
    return at(bx1 + 1, by1 + 1) - at(bx0, by1 + 1) - at(bx1 + 1, by0) + at(bx0, by0);
}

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

bool TextureCoverage::allOpaque(const TexelRect& r) const {
    int bx0, by0, bx1, by1;
    return blocks(r, bx0, by0, bx1, by1) && count(m_notOpaque, bx0, by0, bx1, by1) == 0;
}

bool TextureCoverage::allEmpty(const TexelRect& r) const {
    int bx0, by0, bx1, by1;
    return blocks(r, bx0, by0, bx1, by1) && count(m_notEmpty, bx0, by0, bx1, by1) == 0;
}

bool TextureCoverage::tighten(TexelRect& r) const {
    int bx0, by0, bx1, by1;
    if (!blocks(r, bx0, by0, bx1, by1) || count(m_notEmpty, bx0, by0, bx1, by1) == 0) return false;
    // Each side moves in while the row or column of blocks it would give up is empty.
    while (count(m_notEmpty, bx0, by0, bx0, by1) == 0) ++bx0;
    while (count(m_notEmpty, bx1, by0, bx1, by1) == 0) --bx1;
    while (count(m_notEmpty, bx0, by0, bx1, by0) == 0) ++by0;
    while (count(m_notEmpty, bx0, by1, bx1, by1) == 0) --by1;
    r.x0 = std::max(r.x0, bx0 * kBlock);
    r.y0 = std::max(r.y0, by0 * kBlock);
    r.x1 = std::min(r.x1, (bx1 + 1) * kBlock);
    r.y1 = std::min(r.y1, (by1 + 1) * kBlock);
    return true;
}

}  // namespace engine
