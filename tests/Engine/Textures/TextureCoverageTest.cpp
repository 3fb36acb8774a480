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

TEST(TextureCoverage, ARectangleIsOpaqueOrEmptyOnlyWhenEveryBlockItTouchesIs) {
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
        {{0, 0, 33, 16}, false, false},    // one texel into a block that is not
        {{-5, -5, 10, 10}, true, false},   // clamped to the texture
        {{0, 32, 16, 36}, false, true},    // the bottom row's first blocks hold nothing
        {{16, 16, 32, 32}, false, false},  // the half-transparent texel
        {{32, 32, 40, 36}, false, false},  // the colour without alpha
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

// Fine blocks: each column's answer over some rows, the texture's edge standing for what lies
// beyond it (as a clamped texel samples it). Cases are in texels, so they hold for any fine size
// that divides the picture's features.
TEST(TextureCoverage, FineColumnsSayWhatTheirRowsHold) {
    const std::vector<uint8_t> rgba = Picture();
    engine::TextureCoverage c;
    c.build(rgba.data(), 40, 36, engine::kCCTexture2DPixelFormat_RGBA8888);
    constexpr int F = engine::TextureCoverage::kFine;
    static_assert(16 % F == 0 && 20 % F == 0, "the picture's features start on fine blocks");
    ASSERT_EQ(c.fineWide(), (40 + F - 1) / F);
    ASSERT_EQ(c.fineHigh(), (36 + F - 1) / F);
    constexpr uint8_t E = engine::TextureCoverage::kNotEmpty, O = engine::TextureCoverage::kNotOpaque;
    auto times = [](int n, uint8_t v) { return std::vector<uint8_t>(std::size_t(n), v); };
    auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        int fx0, fx1, fy0, fy1;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"the opaque rows, then nothing", 24 / F, 39 / F, 0, 15 / F, join(times(8 / F, E), times(8 / F, O))},
        {"the half-transparent texel's column", 20 / F - 1, 20 / F + 1, 20 / F, 20 / F, {O, E | O, O}},
        {"rows partly opaque", 30 / F, 32 / F, 12 / F, 16 / F, {E | O, O}},
        {"left of the texture: its first column", -2, 0, 0, 0, {E, E, E}},
        {"below the texture: its last row", 38 / F, 38 / F + 2, 34 / F, 34 / F + 4, {E | O, E | O, E | O}},
    };
    std::vector<uint8_t> out;
    for (const Case& k : cases) {
        c.fineColumns(k.fx0, k.fx1, k.fy0, k.fy1, out);
        EXPECT_EQ(out, k.expected) << k.what;
    }
    engine::TextureCoverage unknown;
    unknown.fineColumns(0, 1, 0, 0, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{E | O, E | O})) << "unknown coverage claims nothing";
}
