// Texture uploads repacked as blue-green-red-alpha bytes keep the colours the GL would sample from
// the game's own formats; uploads of other formats are left alone.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

#include "Engine/Render/BgraTexels.h"

namespace {

struct RepackCase {
    const char* name;
    unsigned format, type;
    std::vector<uint8_t> in;   // the upload's bytes
    std::vector<uint8_t> out;  // B, G, R, A per texel
};

std::vector<uint8_t> Shorts(std::initializer_list<uint16_t> values) {
    std::vector<uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.begin(), bytes.size());  // native order, as the game uploads them
    return bytes;
}

TEST(BgraTexelsTest, RepacksTheGamesFormatsToTheColoursTheGLSamples) {
    const RepackCase cases[] = {
        {"rgba bytes", GL_RGBA, GL_UNSIGNED_BYTE, {10, 20, 30, 40, 255, 0, 128, 255}, {30, 20, 10, 40, 128, 0, 255, 255}},
        {"rgb bytes are opaque", GL_RGB, GL_UNSIGNED_BYTE, {10, 20, 30, 1, 2, 3}, {30, 20, 10, 255, 3, 2, 1, 255}},
        // Red in the top nibble, alpha in the bottom; a nibble c widens to c * 17.
        {"4444 channels widen", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, Shorts({0xF000, 0x0F00, 0x00F0, 0x000F}),
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255}},
        {"4444 mid values", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, Shorts({0x1234, 0xFFFF, 0x0000}),
         {3 * 17, 2 * 17, 1 * 17, 4 * 17, 255, 255, 255, 255, 0, 0, 0, 0}},
    };
    for (const RepackCase& c : cases) {
        const std::size_t texels = c.out.size() / 4;
        std::vector<uint8_t> out;
        ASSERT_TRUE(engine::RepackAsBgra8(c.in.data(), texels, c.format, c.type, out)) << c.name;
        EXPECT_EQ(out, c.out) << c.name;
    }
}

TEST(BgraTexelsTest, LeavesOtherUploadsAlone) {
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        unsigned format, type;
    } others[] = {{GL_ALPHA, GL_UNSIGNED_BYTE},
                  {GL_LUMINANCE, GL_UNSIGNED_BYTE},
                  {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
                  {GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
                  {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}};
    for (const auto& o : others) {
        std::vector<uint8_t> out = {9, 9};
        EXPECT_FALSE(engine::RepackAsBgra8(bytes, 2, o.format, o.type, out)) << std::hex << o.format << " " << o.type;
        EXPECT_EQ(out, (std::vector<uint8_t>{9, 9}));
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(engine::RepackAsBgra8(nullptr, 2, GL_RGBA, GL_UNSIGNED_BYTE, out)) << "no pixels to repack";
}

}  // namespace
