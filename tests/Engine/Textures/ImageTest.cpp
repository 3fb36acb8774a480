/*
 * Checks engine::DecodeImage, EncodePng and LoadImageFile against pictures that are mostly built
 * in memory, so the tests need no picture files of their own. EncodeJpeg makes a real JPEG, while
 * PngHeaderOnly and WithDeclaredSize make small files that claim large sizes. The Decode wrapper
 * passes such bytes to the decoder with an optional side limit. Success is judged by size, flags
 * and pixel values, failure by a false result and the text of the error.
 */
#include "Engine/Textures/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

#include "Engine/Files/AtomicFile.h"
#include "Support/TempDir.h"

namespace {

// Gives a w by h picture of one colour. A flat colour survives the lossy compression almost
// unchanged, which lets a test compare decoded pixels with the input within a small tolerance.
std::string EncodeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard handler ends the process on a fatal error, so no return code is
    // checked below.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and enlarges it as
    // needed. The caller owns the result and releases it with free.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that field is set first, and the quality is set
    // after them because they would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row is passed for
    // each line.
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    // mem and size are final only after jpeg_finish_compress, and the bytes must be copied before
    // mem is freed.
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
}

// A PNG of its header, an empty data chunk and its end (57 bytes), declaring the given size.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    // PNG stores its integers with the high byte first: 16384 is 0x4000 and becomes 00 00 40 00.
    auto be = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // A chunk is the body's length, the type, the body and a checksum. The checksum covers type
    // and body but not the length, hence the joined string. An empty body still takes 12 bytes.
    auto chunk = [&](const std::string& type, const std::string& body) {
        std::string typed = type + body;
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()));
        return be(uint32_t(body.size())) + typed + be(uint32_t(crc));
    };
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    std::string ihdr = be(w) + be(h) + std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", "") + chunk("IEND", "");
}

// The same JPEG with the size in its frame header replaced.
std::string WithDeclaredSize(std::string jpeg, uint16_t w, uint16_t h) {
    // The scan starts behind the two-byte start marker, and the bound keeps the writes up to i + 8
    // inside the string.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // 0xC0 starts a baseline frame and 0xC2 a progressive one.
        if (uint8_t(jpeg[i]) == 0xFF && (uint8_t(jpeg[i + 1]) == 0xC0 || uint8_t(jpeg[i + 1]) == 0xC2)) {
            // Marker (2 bytes), segment length (2) and sample precision (1) come first, so the
            // height is at offset 5 and the width at 7, high byte first. A width of 15471 is
            // written as 3C 6F.
            jpeg[i + 5] = char(h >> 8), jpeg[i + 6] = char(h);
            jpeg[i + 7] = char(w >> 8), jpeg[i + 8] = char(w);
            return jpeg;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

bool Decode(const std::string& bytes, engine::Image& img, std::string* error = nullptr,
            int maxSide = engine::kMaxImageSide) {
    return engine::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img, error, maxSide);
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
    // Each colour is multiplied by alpha / 255: white at alpha 128 gives 255 * 128 / 255 = 128,
    // and green at alpha 0 loses its colour altogether.
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 255, 255};
    EXPECT_EQ(img.rgba, expected);

    // Bottom-up encoding (GL read-back) flips the rows.
    ASSERT_TRUE(engine::EncodePng(pixels, 2, 2, true, png));
    ASSERT_TRUE(engine::DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), img));
    // An index is pixel * 4 + channel: 3 is the first pixel's alpha, 6 the second pixel's blue and
    // 8 the third pixel's red.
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
        // JPEG is lossy, so the colours may be off by a few steps. Alpha is not stored in the file
        // and must be exactly 255.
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
    // The error has to name the path, so that a log line tells which file failed.
    EXPECT_NE(error.find("/nonexistent/file.png"), std::string::npos);
}

// Declared sizes are checked before anything is allocated; a failed decode keeps no buffer; a JPEG
// that ends early or is corrupt is a failure, not a made-up picture.
TEST(Image, SizeBombsAndTruncatedPicturesAreRefused) {
    std::string small = EncodeJpeg(64, 48, 10, 200, 30);
    engine::Image img;
    ASSERT_TRUE(Decode(small, img));
    ASSERT_EQ(img.rgba.size(), 64u * 48 * 4);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // in the error
    } cases[] = {
        {"png 16384 square", PngHeaderOnly(16384, 16384), "16384 x 16384"},
        {"png within the limit, no data", PngHeaderOnly(8000, 8000), "too short"},
        {"jpeg 15471 x 13373", WithDeclaredSize(small, 15471, 13373), "15471 x 13373"},
        {"jpeg 8000 square from a small one", WithDeclaredSize(small, 8000, 8000), "bad JPEG data"},
        {"jpeg cut in half", small.substr(0, small.size() / 2), "bad JPEG data"},
        {"jpeg without its end", small.substr(0, small.size() - 2), "bad JPEG data"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The image is filled again before each case. Otherwise the check for an empty buffer
        // would pass without the failed decode having released anything.
        ASSERT_TRUE(Decode(small, img));
        EXPECT_FALSE(Decode(c.bytes, img, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Capacity is checked as well, because clear() alone would empty the vector and still hold
        // its memory.
        EXPECT_TRUE(img.rgba.empty() && img.rgba.capacity() == 0 && img.width == 0) << c.name << " keeps no buffer";
    }

    // A caller's smaller limit (a downloaded friend's picture).
    EXPECT_TRUE(Decode(EncodeJpeg(512, 2, 1, 2, 3), img, nullptr, 512));
    // The limit is inclusive: a side of 512 passes and 513 fails.
    EXPECT_FALSE(Decode(EncodeJpeg(513, 2, 1, 2, 3), img, nullptr, 512));
}
