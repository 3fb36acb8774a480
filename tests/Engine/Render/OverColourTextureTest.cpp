// Texels laid over a flat colour on the CPU are what blending them over it leaves in the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Render/OverColourTexture.h"

namespace {

using engine::ccColor4B;
using engine::OverColourTexture;
using engine::StackTexture;
using engine::TexelRect;

// What ONE, ONE_MINUS_SRC_ALPHA leaves of a premultiplied texel times `tint` over `under`, in
// real numbers, for one channel.
double Blended(int texel, int texelAlpha, int tint, int tintAlpha, int under) {
    const double c = texel * tint / 255.0, a = texelAlpha * tintAlpha / 255.0;
    return c + (1 - a / 255.0) * under;
}

TEST(OverColourTextureTest, ComposedTexelsAreWhatBlendingThemOverTheColourLeaves) {
    struct Case {
        const char* what;
        uint8_t texel[4];
        ccColor4B tint, under;
    };
    const Case cases[] = {
        {"an empty texel shows the colour", {0, 0, 0, 0}, {255, 255, 255, 255}, {90, 140, 200, 255}},
        {"an opaque texel hides it", {10, 200, 30, 255}, {255, 255, 255, 255}, {90, 140, 200, 255}},
        {"a translucent texel mixes with it", {100, 60, 20, 140}, {255, 255, 255, 255}, {90, 140, 200, 255}},
        {"a tint of one opacity", {100, 60, 20, 140}, {160, 160, 160, 160}, {224, 238, 245, 255}},
        {"a tint of a colour", {200, 200, 200, 200}, {18, 63, 53, 255}, {165, 206, 155, 255}},
        {"over a colour that is not opaque", {100, 60, 20, 140}, {255, 255, 255, 255}, {40, 80, 120, 160}},
    };
    for (const Case& c : cases)
        for (const bool bgra : {false, true}) {
            // The texel at (2, 1) of a 3 x 2 rectangle that starts at (5, 7), composed alone.
            StackTexture::Texels from;
            from.rect = TexelRect{5, 7, 8, 9};
            from.rgba.assign(3 * 2 * 4, 77);
            for (int k = 0; k < 4; ++k) from.rgba[(1 * 3 + 2) * 4 + k] = c.texel[k];
            std::vector<uint8_t> out;
            OverColourTexture::Compose(from, TexelRect{7, 8, 8, 9}, c.tint, c.under, bgra, out);
            ASSERT_EQ(out.size(), 4u) << c.what;
            const uint8_t tint[4] = {c.tint.r, c.tint.g, c.tint.b, c.tint.a};
            const uint8_t under[4] = {c.under.r, c.under.g, c.under.b, c.under.a};
            for (int k = 0; k < 4; ++k) {
                const double want = Blended(c.texel[k], c.texel[3], tint[k], c.tint.a, under[k]);
                const int got = out[bgra && k != 3 ? 2 - k : k];
                EXPECT_LE(std::fabs(got - want), 1.0) << c.what << (bgra ? ", blue first" : "") << ", channel " << k;
            }
        }
}

TEST(OverColourTextureTest, AComposedRectangleKeepsEachTexelInItsRowAndColumn) {
    // A 3 x 2 rectangle from the corner of a 4 x 3 one: every texel differs, so a wrong stride on
    // either side (the sheet's rows or the rectangle's) puts a texel where another should be.
    StackTexture::Texels from;
    from.rect = TexelRect{5, 7, 9, 10};
    from.rgba.resize(4 * 3 * 4);
    for (std::size_t i = 0; i < 4 * 3; ++i) {
        const uint8_t a = uint8_t(40 + 17 * i);
        from.rgba[i * 4 + 0] = uint8_t(a * (i % 4) / 4);
        from.rgba[i * 4 + 1] = uint8_t(a * (i % 3) / 3);
        from.rgba[i * 4 + 2] = uint8_t(a / 2);
        from.rgba[i * 4 + 3] = a;
    }
    const ccColor4B tint{255, 255, 255, 255}, under{90, 140, 200, 255};
    const TexelRect rect{6, 8, 9, 10};
    for (const bool bgra : {false, true}) {
        std::vector<uint8_t> out;
        OverColourTexture::Compose(from, rect, tint, under, bgra, out);
        ASSERT_EQ(out.size(), 3u * 2u * 4u);
        const uint8_t below[4] = {under.r, under.g, under.b, under.a};
        for (int y = rect.y0; y < rect.y1; ++y)
            for (int x = rect.x0; x < rect.x1; ++x) {
                const uint8_t* texel = &from.rgba[(std::size_t(y - 7) * 4 + std::size_t(x - 5)) * 4];
                const uint8_t* got = &out[(std::size_t(y - rect.y0) * 3 + std::size_t(x - rect.x0)) * 4];
                for (int k = 0; k < 4; ++k) {
                    const double want = Blended(texel[k], texel[3], 255, 255, below[k]);
                    EXPECT_LE(std::fabs(got[bgra && k != 3 ? 2 - k : k] - want), 1.0)
                        << "texel (" << x << ", " << y << ")" << (bgra ? ", blue first" : "") << ", channel " << k;
                }
            }
    }
}

}  // namespace
