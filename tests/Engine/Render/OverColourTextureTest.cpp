// Texels laid over a flat colour on the CPU are what blending them over it leaves in the frame.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
