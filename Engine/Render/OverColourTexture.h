#pragma once
// Texels of a sheet, tinted by one colour, laid once over a flat colour and kept in a texture of
// their own: the parts of a translucent quad that lie over that colour then draw opaque from it
// with the plain program, which Mesa's software rasteriser runs on its 8-bit path (a program that
// mixes the colour in itself runs off it, dearer than the blending it saves). Premultiplied "over"
// a colour is affine in the texel, so a bilinear sample of the composed texels is the sample of the
// sheet laid over the colour, to the rounding of a level.
#include <cstdint>
#include <vector>

#include "Engine/Base/ccGLTypes.h"
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Render/StackTexture.h"
#include "Engine/Textures/TextureCoverage.h"

namespace engine {

class OverColourTexture {
public:
    // `texels` of the sheet (their rect within `from`), each times `tint`, laid over `under`:
    // premultiplied bytes of `rect`, rows from the first, blue first when `bgra`.
    static void Compose(const StackTexture::Texels& from, const TexelRect& rect, const ccColor4B& tint,
                        const ccColor4B& under, bool bgra, std::vector<uint8_t>& out);

    OverColourTexture() = default;
    ~OverColourTexture();
    OverColourTexture(const OverColourTexture&) = delete;
    OverColourTexture& operator=(const OverColourTexture&) = delete;

    // Makes the texture of `pixels` (Compose's) for the texels `rect` of a sheet of `width` x
    // `height`; false when the driver makes none.
    bool create(GLuint sheet, uint64_t serial, int width, int height, const TexelRect& rect, const ccColor4B& tint,
                const ccColor4B& under, const std::vector<uint8_t>& pixels, bool bgra);
    GLuint texture() const { return m_texture; }
    const TexelRect& rect() const { return m_rect; }
    // It holds those texels of the sheet, so tinted, over that colour.
    bool holds(GLuint sheet, uint64_t serial, const TexelRect& rect, const ccColor4B& tint,
               const ccColor4B& under) const;
    // The same but for the texels: what a bigger one made in its place would be of.
    bool sameKind(GLuint sheet, uint64_t serial, const ccColor4B& tint, const ccColor4B& under) const;
    // The texture coordinates in it of the sheet's.
    ccTex2F coords(const ccTex2F& sheet) const;
    // The frame that last drew it, and for how many frames after it is kept.
    unsigned used = 0;
    unsigned kept = 0;

private:
    GLuint m_texture = 0;
    GLuint m_sheet = 0;
    uint64_t m_serial = 0;
    int m_width = 0, m_height = 0;  // the sheet's
    TexelRect m_rect;
    ccColor4B m_tint{0, 0, 0, 0}, m_under{0, 0, 0, 0};
};

}  // namespace engine
