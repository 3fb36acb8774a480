/*
 * Composes tinted texels over a flat colour on the CPU, then keeps the bytes in a texture with a
 * record of what they were made from. Compose's output goes to create with the same rectangle,
 * tint, colour and byte order; after that, the lookups tell whether the texture can serve a
 * request, and coords maps the sheet's coordinates into it.
 */
#include "Engine/Render/OverColourTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

namespace engine {

void OverColourTexture::Compose(const StackTexture::Texels& from, const TexelRect& rect, const ccColor4B& tint,
                                const ccColor4B& under, bool bgra, std::vector<uint8_t>& out) {
    const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    out.assign(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)) * 4, 0);
    if (w <= 0 || h <= 0) return;
    // In whole numbers, as StackTexture composes, so that every build makes the same bytes.
    constexpr int64_t kOne = 255 * 255;
    // Scaled by 255 to match tint times texel, so both layers run from 0 to 65025.
    const int64_t below[4] = {int64_t(under.r) * 255, int64_t(under.g) * 255, int64_t(under.b) * 255,
                              int64_t(under.a) * 255};
    const int fromWidth = from.rect.x1 - from.rect.x0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x) {
            const uint8_t* p =
                &from.rgba[(std::size_t(y - from.rect.y0) * std::size_t(fromWidth) + std::size_t(x - from.rect.x0)) * 4];
            // The tint's colour is not multiplied by its alpha here, so it must come
            // premultiplied.
            const int64_t l[4] = {int64_t(tint.r) * p[0], int64_t(tint.g) * p[1], int64_t(tint.b) * p[2],
                                  int64_t(tint.a) * p[3]};
            uint8_t* o = &out[(std::size_t(y - rect.y0) * std::size_t(w) + std::size_t(x - rect.x0)) * 4];
            for (int ch = 0; ch < 4; ++ch) {
                // Products reach 65025 squared, past a signed 32-bit integer. With a white tint,
                // texel red and alpha 128 over red 100: 32640 + 32385 * 25500 / 65025 = 45340,
                // which rounds to 178.
                const int64_t acc = l[ch] + ((kOne - l[3]) * below[ch] + kOne / 2) / kOne;
                o[ch] = uint8_t(std::min<int64_t>(255, (acc + 127) / 255));
            }
            if (bgra) std::swap(o[0], o[2]);
        }
}

OverColourTexture::~OverColourTexture() {
    if (m_texture) glDeleteTextures(1, &m_texture);
}

bool OverColourTexture::create(GLuint sheet, uint64_t serial, int width, int height, const TexelRect& rect,
                               const ccColor4B& tint, const ccColor4B& under, const std::vector<uint8_t>& pixels,
                               bool bgra) {
    const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    // An object makes its texture once; other texels need another object. A rectangle of 8 x 4
    // texels needs exactly 128 bytes.
    if (m_texture || w <= 0 || h <= 0 || pixels.size() != std::size_t(w) * std::size_t(h) * 4) return false;
    // Clamped at its edges: the sheet's edge is the composed texels' edge, and clamps alike.
    m_texture = StackTexture::MakeTexture(w, h, bgra, pixels.data());
    // The record is filled in even on failure, but sameKind tests the texture first, so a failed
    // one matches nothing.
    const bool made = m_texture != 0;
    m_sheet = sheet;
    m_serial = serial;
    m_width = width;
    m_height = height;
    m_rect = rect;
    m_tint = tint;
    m_under = under;
    return made;
}

bool OverColourTexture::sameKind(GLuint sheet, uint64_t serial, const ccColor4B& tint, const ccColor4B& under) const {
    // Serial 0 never matches, so a texture made under it is never found again.
    return m_texture && serial != 0 && sheet == m_sheet && serial == m_serial && tint == m_tint && under == m_under;
}

bool OverColourTexture::holds(GLuint sheet, uint64_t serial, const TexelRect& rect, const ccColor4B& tint,
                              const ccColor4B& under) const {
    return sameKind(sheet, serial, tint, under) && rect.x0 >= m_rect.x0 && rect.y0 >= m_rect.y0 &&
           rect.x1 <= m_rect.x1 && rect.y1 <= m_rect.y1;
}

ccTex2F OverColourTexture::coords(const ccTex2F& sheet) const {
    // For a sheet 256 wide and texels 64 to 128, u = 0.375 is texel 96, which becomes (96 - 64) /
    // 64 = 0.5.
    const float w = float(m_rect.x1 - m_rect.x0), h = float(m_rect.y1 - m_rect.y0);
    return ccTex2F{(sheet.u * float(m_width) - float(m_rect.x0)) / w, (sheet.v * float(m_height) - float(m_rect.y0)) / h};
}

}  // namespace engine
