/*
 * Checks how 8-bit RGBA pixels are packed into the texture formats and which format a texture
 * picks for an image. The first test calls ConvertPixels directly and compares bytes. The second
 * goes through CCTexture2D::initWithImage, where the image's hasAlpha flag and a static default
 * format decide the outcome.
 */
#include <gtest/gtest.h>

#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/Image.h"

TEST(PixelFormat, ConversionsKeepTheTopBitsOfEachChannel) {
    // Each channel has a different value, so swapped channels would show. For RGB565 they shrink
    // to 31, 33 and 3, and 0xF800 + 0x0420 + 0x0003 = 0xFC23.
    const uint8_t px[4] = {0xF8, 0x84, 0x1F, 0x80};  // r, g, b, a
    struct Case {
        engine::CCTexture2DPixelFormat format;
        std::vector<uint8_t> expected;  // little-endian 16-bit texels
    } cases[] = {
        {engine::kCCTexture2DPixelFormat_RGBA8888, {0xF8, 0x84, 0x1F, 0x80}},
        {engine::kCCTexture2DPixelFormat_RGB888, {0xF8, 0x84, 0x1F}},
        // (r>>4)<<12 | (g>>4)<<8 | (b>>4)<<4 | a>>4 = 0xF818
        {engine::kCCTexture2DPixelFormat_RGBA4444, {0x18, 0xF8}},
        // (r>>3)<<11 | (g>>2)<<5 | b>>3 = 0xFC23
        {engine::kCCTexture2DPixelFormat_RGB565, {0x23, 0xFC}},
        {engine::kCCTexture2DPixelFormat_A8, {0x80}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        engine::ConvertPixels(px, 1, c.format, out);
        EXPECT_EQ(out, c.expected) << "format " << c.format;
    }
}

TEST(PixelFormat, ImagesWithAlphaUseTheDefaultFormatOthersRGB888) {
    engine::Image withAlpha;
    withAlpha.width = withAlpha.height = 1;
    withAlpha.hasAlpha = withAlpha.premultiplied = true;
    withAlpha.rgba = {10, 20, 30, 40};
    // Same pixels, alpha byte 40 included: only the flags differ, so the format must follow from
    // them.
    engine::Image opaque = withAlpha;
    opaque.hasAlpha = opaque.premultiplied = false;

    engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGBA4444);
    engine::CCTexture2D a, b;
    ASSERT_TRUE(a.initWithImage(withAlpha));
    ASSERT_TRUE(b.initWithImage(opaque));
    // The default is shared by all textures, so it is set back for later tests. A texture already
    // initialised keeps its format, as the checks below show.
    engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_EQ(a.getPixelFormat(), engine::kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_TRUE(a.hasPremultipliedAlpha());
    EXPECT_EQ(b.getPixelFormat(), engine::kCCTexture2DPixelFormat_RGB888);
    EXPECT_FALSE(b.hasPremultipliedAlpha());
    EXPECT_EQ(a.getName(), 0u) << "no GL texture under the null renderer";
}
