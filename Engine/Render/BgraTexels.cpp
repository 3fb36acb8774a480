/*
 * Converts three upload layouts to four-byte texels, one branch each, reading the input as tightly
 * packed texels with no padding between rows.
 */
#include "Engine/Render/BgraTexels.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

bool RepackAsBgra8(const void* pixels, std::size_t count, unsigned format, unsigned type, std::vector<uint8_t>& out) {
    if (!pixels) return false;
    const auto* in = static_cast<const uint8_t*>(pixels);
    if (format == GL_RGBA && type == GL_UNSIGNED_BYTE) {
        // Sized only once the layout is known, which keeps out untouched on a refusal. The input
        // must not lie inside out, since resizing may move its memory.
        out.resize(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            const uint8_t* p = in + i * 4;
            uint8_t* q = &out[i * 4];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = p[3];
        }
        return true;
    }
    if (format == GL_RGB && type == GL_UNSIGNED_BYTE) {
        out.resize(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            const uint8_t* p = in + i * 3;
            uint8_t* q = &out[i * 4];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = 255;
        }
        return true;
    }
    if (format == GL_RGBA && type == GL_UNSIGNED_SHORT_4_4_4_4) {
        out.resize(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            uint16_t v;
            // Copied bytewise, so the input needs no two-byte alignment. For example 0xF80A holds
            // red 15, green 8, blue 0 and alpha 10, and comes out as the bytes 0, 136, 255, 170.
            std::memcpy(&v, in + i * 2, 2);  // red in the top four bits, alpha in the bottom four
            uint8_t* q = &out[i * 4];
            q[0] = uint8_t(((v >> 4) & 0xF) * 17);
            q[1] = uint8_t(((v >> 8) & 0xF) * 17);
            q[2] = uint8_t((v >> 12) * 17);
            q[3] = uint8_t((v & 0xF) * 17);
        }
        return true;
    }
    return false;
}

}  // namespace engine
