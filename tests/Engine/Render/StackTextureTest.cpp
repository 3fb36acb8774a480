// Which stacked quads line up texel for texel, which texels make a composed one, and what it is.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/Render/StackTexture.h"

namespace {

using engine::ccColor4B;
using engine::ccTex2F;
using engine::StackLayer;

// A sprite's layer of the frame at texels (x, y) of w x h in a 256 x 128 sheet, its coordinates
// inset half a texel as sprites have them, flipped along x or stored turned as asked.
StackLayer Frame(float x, float y, float w, float h, bool flipX = false, bool turned = false) {
    constexpr float kW = 256, kH = 128;
    StackLayer layer;
    layer.texture = 1;
    layer.width = int(kW);
    layer.height = int(kH);
    auto& q = layer.quad;
    if (!turned) {
        float left = (x + 0.5f) / kW, right = (x + w - 0.5f) / kW;
        const float top = (y + 0.5f) / kH, bottom = (y + h - 0.5f) / kH;
        if (flipX) std::swap(left, right);
        q.bl.texCoords = {left, bottom};
        q.br.texCoords = {right, bottom};
        q.tl.texCoords = {left, top};
        q.tr.texCoords = {right, top};
    } else {  // width runs down the sheet
        const float left = (x + 0.5f) / kW, right = (x + h - 0.5f) / kW;
        const float top = (y + 0.5f) / kH, bottom = (y + w - 0.5f) / kH;
        q.bl.texCoords = {left, top};
        q.br.texCoords = {left, bottom};
        q.tl.texCoords = {right, top};
        q.tr.texCoords = {right, bottom};
    }
    return layer;
}

TEST(StackTextureTest, LayersFitWhenTheirTexelsLineUpOneForOne) {
    StackLayer whole = Frame(0, 0, 32, 64);
    whole.quad.bl.texCoords = {0, 1};  // the whole texture, edge to edge: samples between texels
    whole.quad.br.texCoords = {1, 1};
    whole.quad.tl.texCoords = {0, 0};
    whole.quad.tr.texCoords = {1, 0};
    StackLayer sheared = Frame(10, 20, 32, 64);
    sheared.quad.tr.texCoords.u += 3.f / 256;
    struct Case {
        const char* what;
        StackLayer a, b;
        bool fits;
        int columns, rows;
    };
    const Case cases[] = {
        {"two frames of one size", Frame(10, 20, 32, 64), Frame(100, 4, 32, 64), true, 32, 64},
        {"one flipped", Frame(10, 20, 32, 64), Frame(100, 4, 32, 64, true), true, 32, 64},
        {"one turned in its sheet", Frame(10, 20, 32, 64), Frame(100, 4, 32, 64, false, true), true, 32, 64},
        {"frames of two sizes", Frame(10, 20, 32, 64), Frame(100, 4, 32, 63), false, 0, 0},
        {"the same frame size turned the other way", Frame(10, 20, 32, 64), Frame(100, 4, 64, 32), false, 0, 0},
        {"a span between texel centres", Frame(10, 20, 32, 64), Frame(100.3f, 4, 32, 64), false, 0, 0},
        {"a texture edge to edge", whole, whole, false, 0, 0},
        {"coordinates that are no rectangle", Frame(10, 20, 32, 64), sheared, false, 0, 0},
    };
    for (const Case& c : cases) {
        const StackLayer layers[] = {c.a, c.b};
        int columns = 0, rows = 0;
        EXPECT_EQ(engine::StackTexture::Fit(layers, 2, columns, rows), c.fits) << c.what;
        if (!c.fits) continue;
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// Composed texel (i, j) is made of the layer's texel at the same place of its frame, however the
// frame lies in its sheet.
TEST(StackTextureTest, ComposedTexelsAreMadeOfTheLayersTexelsAtTheSamePlace) {
    struct Case {
        const char* what;
        StackLayer layer;
        int x0, y0, x1, y1;  // the sheet's texels under composed texels (0, 0) and (31, 63)
    };
    const Case cases[] = {
        {"upright", Frame(10, 20, 32, 64), 10, 83, 41, 20},
        {"flipped", Frame(10, 20, 32, 64, true), 41, 83, 10, 20},
        {"turned in its sheet", Frame(100, 4, 32, 64, false, true), 100, 4, 163, 35},
    };
    for (const Case& c : cases) {
        const engine::TexelWalk w = engine::StackTexture::Walk(c.layer, 32, 64);
        EXPECT_EQ(w.x0, c.x0) << c.what;
        EXPECT_EQ(w.y0, c.y0) << c.what;
        EXPECT_EQ(w.x0 + 31 * w.alongX + 63 * w.upX, c.x1) << c.what;
        EXPECT_EQ(w.y0 + 31 * w.alongY + 63 * w.upY, c.y1) << c.what;
    }
    // Drawn, the composed texture's samples run from its first texel's centre to its last's.
    ccTex2F draw[4];
    engine::StackTexture::DrawCoords(32, 64, draw);
    EXPECT_FLOAT_EQ(draw[0].u * 32, 0.5f);
    EXPECT_FLOAT_EQ(draw[0].v * 64, 0.5f);
    EXPECT_FLOAT_EQ(draw[3].u * 32, 31.5f);
    EXPECT_FLOAT_EQ(draw[3].v * 64, 63.5f);
}

// A composed texel is its layers' premultiplied texels, each scaled by its colour, laid "over" in
// turn, rounded once; red first or blue first as the texture takes them.
TEST(StackTextureTest, ComposedTexelsAreTheLayersLaidOverEachOther) {
    StackLayer a, b;
    for (StackLayer* l : {&a, &b}) {
        l->texture = 1;
        l->width = 4;
        l->height = 2;
    }
    // Two 2 x 2 frames side by side in a 4 x 2 sheet: the second layer is the first flipped.
    a.quad.bl.texCoords = {0.5f / 4, 0.25f};
    a.quad.br.texCoords = {1.5f / 4, 0.25f};
    a.quad.tl.texCoords = {0.5f / 4, 0.75f};
    a.quad.tr.texCoords = {1.5f / 4, 0.75f};
    b.quad.bl.texCoords = {3.5f / 4, 0.25f};
    b.quad.br.texCoords = {2.5f / 4, 0.25f};
    b.quad.tl.texCoords = {3.5f / 4, 0.75f};
    b.quad.tr.texCoords = {2.5f / 4, 0.75f};
    a.quad.bl.colors = ccColor4B{255, 255, 255, 255};
    b.quad.bl.colors = ccColor4B{128, 128, 128, 128};  // half faded
    engine::StackTexture::Texels sheet;
    sheet.rect = engine::TexelRect{0, 0, 4, 2};
    sheet.rgba = {
        200, 100, 0, 255,  0, 0, 0, 0,  255, 255, 255, 255,  0, 0, 100, 100,  // row 0
        1, 2, 3, 4,  5, 6, 7, 8,  9, 10, 11, 12,  13, 14, 15, 16,             // row 1
    };
    const StackLayer layers[] = {a, b};
    const engine::StackTexture::Texels* texels[] = {&sheet, &sheet};
    int columns = 0, rows = 0;
    ASSERT_TRUE(engine::StackTexture::Fit(layers, 2, columns, rows));
    ASSERT_EQ(columns, 2);
    std::vector<uint8_t> out;
    engine::StackTexture::Compose(layers, texels, 2, columns, rows, engine::TexelRect{0, 0, 2, 1}, false, out);
    // Texel 0: (0, 0, 100, 100) at half over (200, 100, 0, 255); texel 1: white at half over nothing.
    // 0 + 200 * (1 - 50.2 / 255) = 160.6; 50.2 + 0 = 50.2; alpha 50.2 + 255 * 0.803 = 255.
    const std::vector<uint8_t> want = {161, 80, 50, 255, 128, 128, 128, 128};
    EXPECT_EQ(out, want);
    engine::StackTexture::Compose(layers, texels, 2, columns, rows, engine::TexelRect{1, 0, 2, 1}, false, out);
    EXPECT_EQ(out, std::vector<uint8_t>(want.begin() + 4, want.end())) << "only the texels asked for";
    engine::StackTexture::Compose(layers, texels, 2, columns, rows, engine::TexelRect{0, 0, 1, 1}, true, out);
    const std::vector<uint8_t> blueFirst = {50, 80, 161, 255};
    EXPECT_EQ(out, blueFirst);
}

// Only what the screen shows of the place is composed: the texels its samples there read, and one
// more round them.
TEST(StackTextureTest, OnlyTheTexelsThePlaceShowsInTheClipAreComposed) {
    const engine::PixelRect clip{0, 0, 100, 100};
    struct Case {
        const char* what;
        float x[4], y[4];  // bl, br, tl, tr in frame pixels
        engine::TexelRect shown;
    };
    const Case cases[] = {
        // 64 x 11 texels over 1000 x 1000 pixels: the clip shows a tenth of each side.
        {"a corner of a big place", {0, 1000, 0, 1000}, {0, 0, 1000, 1000}, {0, 0, 9, 3}},
        {"the same place flipped", {1000, 0, 1000, 0}, {0, 0, 1000, 1000}, {55, 0, 64, 3}},
        {"a place inside the clip", {10, 90, 10, 90}, {10, 10, 90, 90}, {0, 0, 64, 11}},
        {"a place off the clip", {200, 300, 200, 300}, {0, 0, 50, 50}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const engine::TexelRect r = engine::StackTexture::Shown(64, 11, c.x, c.y, clip);
        EXPECT_EQ(r.x0, c.shown.x0) << c.what;
        EXPECT_EQ(r.y0, c.shown.y0) << c.what;
        EXPECT_EQ(r.x1, c.shown.x1) << c.what;
        EXPECT_EQ(r.y1, c.shown.y1) << c.what;
    }
}

// A composed texture is drawn again as it is while its layers' texels, colours and shown texels are
// what it was composed with, and composed again when any of them changes.
TEST(StackTextureTest, ComposedAgainWhenALayerChangesAndOnlyThen) {
    StackLayer glow = Frame(10, 20, 32, 64), pulse = Frame(100, 4, 32, 64);
    glow.serial = pulse.serial = 7;
    const StackLayer layers[] = {glow, pulse};
    const engine::TexelRect composed{0, 10, 32, 40};
    engine::StackTexture stack;
    EXPECT_FALSE(stack.current(layers, 2, composed)) << "nothing composed yet";
    stack.remember(layers, 2, composed);
    EXPECT_TRUE(stack.current(layers, 2, composed));
    EXPECT_TRUE(stack.current(layers, 2, engine::TexelRect{4, 12, 30, 20})) << "fewer texels shown";
    StackLayer faded = pulse;
    faded.quad.bl.colors = faded.quad.br.colors = faded.quad.tl.colors = faded.quad.tr.colors = ccColor4B{90, 90, 90, 90};
    StackLayer moved = pulse;
    moved.quad.bl.texCoords.u += 1.f / 256;
    StackLayer repainted = pulse;
    repainted.serial = 8;  // the sheet's pixels were replaced
    StackLayer unknown = pulse;
    unknown.serial = 0;
    struct Case {
        const char* what;
        StackLayer second;
        engine::TexelRect shown;
    };
    const Case cases[] = {
        {"a layer faded", faded, composed},
        {"a layer's frame moved in its sheet", moved, composed},
        {"a sheet repainted", repainted, composed},
        {"a sheet whose pixels are not known", unknown, composed},
        {"texels shown that were not composed", pulse, engine::TexelRect{0, 5, 32, 40}},
    };
    for (const Case& c : cases) {
        const StackLayer now[] = {glow, c.second};
        EXPECT_FALSE(stack.current(now, 2, c.shown)) << c.what;
    }
    EXPECT_FALSE(stack.current(layers, 1, composed)) << "a layer fewer";
}

}  // namespace
