#include "Engine/Textures/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include "Engine/Files/AtomicFile.h"
#include "Support/TempDir.h"

namespace {

std::string EncodeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
}

}  // namespace

TEST(Image, PngRoundTripPremultipliesAlphaAndKeepsRowOrder) {
    // 2x2: top row red opaque, half-transparent white; bottom row transparent green, opaque blue.
    const uint8_t pixels[16] = {255, 0, 0, 255, 255, 255, 255, 128, 0, 255, 0, 0, 0, 0, 255, 255};
    std::string png;
    ASSERT_TRUE(engine::EncodePng(pixels, 2, 2, false, png));
    engine::Image img;
    ASSERT_TRUE(engine::DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), img));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 2);
    EXPECT_TRUE(img.hasAlpha);
    EXPECT_TRUE(img.premultiplied);
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 255, 255};
    EXPECT_EQ(img.rgba, expected);

    // Bottom-up encoding (GL read-back) flips the rows.
    ASSERT_TRUE(engine::EncodePng(pixels, 2, 2, true, png));
    ASSERT_TRUE(engine::DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), img));
    EXPECT_EQ(img.rgba[3], 0);    // the first row is now the transparent green and the blue pixel
    EXPECT_EQ(img.rgba[6], 255);
    EXPECT_EQ(img.rgba[8], 255);  // and the red pixel moved to the second row
}

TEST(Image, FormatComesFromContentNotFromTheName) {
    testsupport::TempDir dir;
    std::string jpeg = EncodeJpeg(4, 3, 200, 40, 10);
    // A downloaded picture saved without an extension, and one with a misleading ".png".
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("1234567"), jpeg));
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("photo.png"), jpeg));
    for (const char* name : {"1234567", "photo.png"}) {
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::LoadImageFile(dir.file(name), img, &error)) << error;
        EXPECT_EQ(img.width, 4);
        EXPECT_EQ(img.height, 3);
        EXPECT_FALSE(img.hasAlpha);
        EXPECT_FALSE(img.premultiplied);
        EXPECT_NEAR(img.rgba[0], 200, 6);
        EXPECT_NEAR(img.rgba[1], 40, 6);
        EXPECT_EQ(img.rgba[3], 255);
    }
}

TEST(Image, BadDataFailsWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "hello, not an image"},
        {"truncated png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"truncated jpeg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)},
    };
    for (const auto& c : cases) {
        engine::Image img;
        std::string error;
        EXPECT_FALSE(engine::DecodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), img, &error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    engine::Image img;
    std::string error;
    EXPECT_FALSE(engine::LoadImageFile("/nonexistent/file.png", img, &error));
    EXPECT_NE(error.find("/nonexistent/file.png"), std::string::npos);
}
