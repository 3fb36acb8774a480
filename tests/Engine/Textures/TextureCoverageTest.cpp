// A texture's coverage answers for every texel of a rectangle: opaque, empty, or the blocks that
// hold something.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Textures/TextureCoverage.h"

namespace {

// 40 x 36 texels (blocks of 16: three by three, the last ones partial): opaque in [0, 32) x [0, 16),
// one half-transparent texel at (20, 20), one texel with colour but no alpha at (38, 34), the rest
// zero.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> rgba(40 * 36 * 4, 0);
    auto texel = [&](int x, int y) { return &rgba[size_t(y * 40 + x) * 4]; };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) texel(x, y)[0] = texel(x, y)[3] = 255;
    texel(20, 20)[3] = 128;
    texel(38, 34)[1] = 9;  // not premultiplied: it samples as colour and counts as something
    return rgba;
}

}  // namespace

// To the texel, whatever the blocks round the rectangle hold: a frame packed off the blocks' grid
// beside other frames is opaque or empty right up to its rim.
TEST(TextureCoverage, ARectangleIsOpaqueOrEmptyWhenEveryTexelOfItIs) {
    const std::vector<uint8_t> rgba = Picture();
    engine::TextureCoverage c;
    c.build(rgba.data(), 40, 36, engine::kCCTexture2DPixelFormat_RGBA8888);
    ASSERT_TRUE(c.known());
    struct Case {
        engine::TexelRect r;
        bool opaque, empty;
    };
    const Case cases[] = {
        {{0, 0, 32, 16}, true, false},     // the opaque blocks
        {{3, 2, 30, 15}, true, false},
        {{0, 0, 33, 16}, false, false},    // one texel past them
        {{0, 0, 32, 17}, false, false},
        {{-5, -5, 10, 10}, true, false},   // clamped to the texture
        {{0, 32, 16, 36}, false, true},    // the bottom row's first blocks hold nothing
        {{16, 16, 32, 32}, false, false},  // the half-transparent texel
        {{16, 16, 20, 32}, false, true},   // beside it, in its block
        {{21, 16, 32, 36}, false, true},
        {{16, 21, 40, 34}, false, true},   // between it and the colour without alpha
        {{20, 20, 21, 21}, false, false},  // it alone
        {{32, 32, 40, 36}, false, false},  // the colour without alpha
        {{38, 34, 39, 35}, false, false},
        {{32, 35, 40, 36}, false, true},   // the row below it, in the texture's partial blocks
        {{0, 16, 16, 36}, false, true},
        {{50, 50, 60, 60}, false, false},  // off the texture: nothing to say
        {{10, 10, 10, 20}, false, false},  // no texel
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.allOpaque(k.r), k.opaque) << k.r.x0 << "," << k.r.y0 << " " << k.r.x1 << "," << k.r.y1;
        EXPECT_EQ(c.allEmpty(k.r), k.empty) << k.r.x0 << "," << k.r.y0 << " " << k.r.x1 << "," << k.r.y1;
    }
}

TEST(TextureCoverage, TighteningKeepsEveryBlockThatHoldsSomethingAndNeverGrows) {
    const std::vector<uint8_t> rgba = Picture();
    engine::TextureCoverage c;
    c.build(rgba.data(), 40, 36, engine::kCCTexture2DPixelFormat_RGBA8888);
    struct Case {
        engine::TexelRect in, out;
        bool found;
    };
    const Case cases[] = {
        {{0, 0, 40, 36}, {0, 0, 40, 36}, true},     // something in the last corner block too
        {{0, 16, 30, 36}, {16, 16, 30, 32}, true},  // only the block with the half-transparent texel
        {{2, 3, 20, 10}, {2, 3, 20, 10}, true},     // all of it opaque: nothing to cut
        {{0, 16, 16, 36}, {0, 16, 16, 36}, false},  // nothing there
    };
    for (const Case& k : cases) {
        engine::TexelRect r = k.in;
        EXPECT_EQ(c.tighten(r), k.found);
        if (!k.found) continue;
        EXPECT_EQ(r.x0, k.out.x0);
        EXPECT_EQ(r.y0, k.out.y0);
        EXPECT_EQ(r.x1, k.out.x1);
        EXPECT_EQ(r.y1, k.out.y1);
    }
}

TEST(TextureCoverage, FormatsWithoutAlphaAreOpaqueAndTheOthersUnknown) {
    const std::vector<uint8_t> rgba = Picture();
    engine::TextureCoverage rgb;
    rgb.build(rgba.data(), 40, 36, engine::kCCTexture2DPixelFormat_RGB565);
    EXPECT_TRUE(rgb.allOpaque({0, 0, 40, 36}));
    EXPECT_FALSE(rgb.allEmpty({0, 32, 16, 36}));
    engine::TextureCoverage a8;
    a8.build(rgba.data(), 40, 36, engine::kCCTexture2DPixelFormat_A8);
    EXPECT_FALSE(a8.known());
    EXPECT_FALSE(a8.allEmpty({0, 32, 16, 36}));
}

// Each column's answer over some rows, the texture's edge standing for what lies beyond it (as a
// clamped texel samples it).
TEST(TextureCoverage, ColumnsSayWhatTheirRowsHold) {
    const std::vector<uint8_t> rgba = Picture();
    engine::TextureCoverage c;
    c.build(rgba.data(), 40, 36, engine::kCCTexture2DPixelFormat_RGBA8888);
    constexpr uint8_t E = engine::TextureCoverage::kNotEmpty, O = engine::TextureCoverage::kNotOpaque;
    auto times = [](int n, uint8_t v) { return std::vector<uint8_t>(std::size_t(n), v); };
    auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        int x0, x1, y0, y1;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"the opaque rows, then nothing", 24, 39, 0, 15, join(times(8, E), times(8, O))},
        {"the half-transparent texel's column", 19, 21, 20, 20, {O, E | O, O}},
        {"rows partly opaque", 30, 32, 12, 16, {E | O, E | O, O}},
        {"left of the texture: its first column", -2, 0, 0, 0, {E, E, E}},
        {"below the texture: its last row", 37, 41, 34, 38, {O, E | O, O, O, O}},
        {"right of the texture only", 45, 46, 0, 3, {O, O}},
        {"across a word of texels", 0, 39, 15, 15, join(times(32, E), times(8, O))},
    };
    std::vector<uint8_t> out;
    for (const Case& k : cases) {
        c.columns(k.x0, k.x1, k.y0, k.y1, out);
        EXPECT_EQ(out, k.expected) << k.what;
    }
    engine::TextureCoverage unknown;
    unknown.columns(0, 1, 0, 0, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{E | O, E | O})) << "unknown coverage claims nothing";
}

// A picture wider than a machine word of texels: the answers hold across the words' seams.
TEST(TextureCoverage, AnswersHoldAcrossWordsOfTexels) {
    constexpr int w = 150, h = 20;
    std::vector<uint8_t> rgba(std::size_t(w * h * 4), 0);
    auto texel = [&](int x, int y) { return &rgba[size_t(y * w + x) * 4]; };
    for (int y = 2; y < 18; ++y)
        for (int x = 61; x < 131; ++x) texel(x, y)[0] = texel(x, y)[3] = 255;  // a frame off every grid
    texel(64, 1)[3] = 7;
    engine::TextureCoverage c;
    c.build(rgba.data(), w, h, engine::kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(c.allOpaque({61, 2, 131, 18}));
    EXPECT_FALSE(c.allOpaque({60, 2, 131, 18}));
    EXPECT_FALSE(c.allOpaque({61, 2, 132, 18}));
    EXPECT_FALSE(c.allOpaque({61, 1, 131, 18}));
    EXPECT_TRUE(c.allEmpty({0, 0, 61, 20}));
    EXPECT_TRUE(c.allEmpty({131, 0, 150, 20}));
    EXPECT_TRUE(c.allEmpty({65, 0, 131, 2}));
    EXPECT_FALSE(c.allEmpty({0, 0, 65, 2}));
    std::vector<uint8_t> out;
    c.columns(59, 132, 2, 17, out);
    constexpr uint8_t E = engine::TextureCoverage::kNotEmpty, O = engine::TextureCoverage::kNotOpaque;
    std::vector<uint8_t> expected(2, O);
    expected.insert(expected.end(), 70, E);
    expected.insert(expected.end(), 2, O);
    EXPECT_EQ(out, expected);
}

// White is every channel at full, as each format samples it: alpha too where the format keeps it.
TEST(TextureCoverage, ARectangleIsWhiteWhenEveryTexelSamplesFullInEveryChannel) {
    constexpr int w = 80, h = 20;
    std::vector<uint8_t> rgba(std::size_t(w * h * 4), 255);
    auto texel = [&](int x, int y) { return &rgba[size_t(y * w + x) * 4]; };
    texel(70, 10)[2] = 254;  // nearly white
    texel(40, 5)[3] = 254;   // white, not quite opaque
    engine::TextureCoverage c;
    c.build(rgba.data(), w, h, engine::kCCTexture2DPixelFormat_RGBA8888);
    engine::TextureCoverage noAlpha;
    noAlpha.build(rgba.data(), w, h, engine::kCCTexture2DPixelFormat_RGB565);
    engine::TextureCoverage alphaOnly;
    alphaOnly.build(rgba.data(), w, h, engine::kCCTexture2DPixelFormat_A8);
    struct Case {
        engine::TexelRect r;
        bool white, whiteWithoutAlpha;
    };
    const Case cases[] = {
        {{0, 0, 40, 20}, true, true},     // left of both, across blocks and a word's seam
        {{-4, -4, 30, 30}, true, true},   // clamped to the texture
        {{0, 0, 41, 20}, false, true},    // the translucent texel
        {{40, 5, 41, 6}, false, true},
        {{41, 0, 70, 20}, true, true},    // between them
        {{60, 0, 80, 20}, false, false},  // the nearly white one
        {{71, 0, 80, 20}, true, true},
        {{90, 0, 99, 20}, false, false},  // off the texture
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.allWhite(k.r), k.white) << k.r.x0 << "," << k.r.y0 << " " << k.r.x1 << "," << k.r.y1;
        EXPECT_EQ(noAlpha.allWhite(k.r), k.whiteWithoutAlpha) << k.r.x0 << "," << k.r.y0 << " " << k.r.x1;
        EXPECT_FALSE(alphaOnly.allWhite(k.r)) << "an alpha texture samples black";
    }
    const std::vector<uint8_t> picture = Picture();
    engine::TextureCoverage mixed;
    mixed.build(picture.data(), 40, 36, engine::kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_FALSE(mixed.allWhite({0, 0, 32, 16})) << "opaque red is not white";
}
