// The renderer's fill shortcuts change no pixel: one scene of every case, drawn with them and
// without, compared byte for byte.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Engine/Director/CCTransition.h"
#include "Engine/Director/StatsDisplay.h"
#include "Engine/Nodes/CCLayer.h"
#include "Engine/Sprites/CCSprite.h"
#include "RenderFixture.h"

namespace {

// A texture of `width` x `height` RGBA pixels, named `key`.
engine::CCTexture2D* TextureOf(const std::vector<uint8_t>& rgba, int width, int height, const char* key) {
    auto* t = new engine::CCTexture2D();
    t->initWithRGBA(rgba.data(), width, height, true, engine::kCCTexture2DPixelFormat_RGBA8888);
    t->setKey(key);
    t->autorelease();
    return t;
}

class FillShortcutsRenderTest : public gltest::RenderTest {
protected:
    void TearDown() override {
        gltest::Shared().renderer->setFillShortcuts(true);
        gltest::Shared().renderer->setFlatColourParts(true);
        gltest::Shared().renderer->setFlatColourPartsInEveryFrame(false);
        RenderTest::TearDown();
    }
    engine::CCLayerColor* layer(engine::ccColor4B colour, float x, float y, float w, float h) {
        auto* l = engine::CCLayerColor::create(colour, w, h);
        l->setPosition(engine::CCPoint(x, y));
        m_scene->addChild(l);
        return l;
    }
    engine::CCSprite* sprite(engine::CCTexture2D* t, float x, float y, float scale) {
        auto* s = engine::CCSprite::createWithTexture(t);
        s->setScale(scale);
        s->setPosition(engine::CCPoint(x, y));
        m_scene->addChild(s);
        return s;
    }
    // A sprite of one frame of the sheet.
    engine::CCSprite* sprite(engine::CCTexture2D* t, const engine::CCRect& frame, float x, float y, float scale) {
        auto* s = engine::CCSprite::createWithTexture(t, frame);
        s->setScale(scale);
        s->setPosition(engine::CCPoint(x, y));
        m_scene->addChild(s);
        return s;
    }
    // Draws the frame without the shortcuts and with them; returns the clears the second took.
    // `tolerance`: the levels a channel may move (a quad cut into parts samples its texture at
    // coordinates rounded a little differently).
    unsigned compare(const char* what, int tolerance = 0) {
        engine::GLRenderer* gl = gltest::Shared().renderer;
        gl->setFillShortcuts(false);
        frame();
        EXPECT_EQ(gl->lastFrameStats().clears, 0u);
        std::vector<uint8_t> plain = m_pixels;
        gl->setFillShortcuts(true);
        frame();
        if (tolerance == 0) {
            EXPECT_TRUE(plain == m_pixels) << what << ": the shortcuts changed the picture";
        } else {
            int largest = plain.size() == m_pixels.size() ? 0 : 256;
            for (std::size_t i = 0; largest < 256 && i < plain.size(); ++i)
                largest = std::max(largest, std::abs(int(plain[i]) - int(m_pixels[i])));
            EXPECT_LE(largest, tolerance) << what << ": the shortcuts changed the picture";
        }
        return gl->lastFrameStats().clears;
    }
};

// Half-transparent premultiplied white and a half-transparent colour, for what blends over the rest.
engine::CCTexture2D* TranslucentTexture(const char* key) {
    std::vector<uint8_t> rgba(4 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 128;
        rgba[i + 3] = (i / 4) % 2 ? 128 : 255;
    }
    return TextureOf(rgba, 4, 4, key);
}

}  // namespace

TEST_F(FillShortcutsRenderTest, TheSameFrameWithTheShortcutsAndWithoutIsTheSameToTheByte) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    // A sky bigger than the screen, then everything that must not be taken for one.
    layer({90, 140, 200, 255}, -20, -20, 300, 300);
    layer({250, 20, 20, 255}, 10, 10, 100, 60);  // opaque but not the whole screen
    layer({20, 250, 20, 128}, 0, 0, 256, 256)->setOpacity(128);  // whole screen, not opaque
    engine::CCLayerColor* turned = layer({20, 20, 250, 255}, -200, -200, 700, 700);
    turned->setRotation(3);  // covers it, but turned
    turned->setOpacity(200);
    engine::CCTexture2D* opaque = QuadrantTexture("fill opaque");
    ASSERT_TRUE(opaque->isOpaque());
    engine::CCTexture2D* translucent = TranslucentTexture("fill translucent");
    ASSERT_FALSE(translucent->isOpaque());
    sprite(opaque, 60, 180, 12.3f);
    sprite(opaque, 120, 150, 7.7f)->setOpacity(100);
    sprite(translucent, 180, 100, 15)->setRotation(20);
    sprite(opaque, 200, 200, 9)->setColor(engine::ccc3(200, 100, 50));
    EXPECT_EQ(compare("a level's layers"), 1u) << "the sky, and only the sky, became a clear";

    // The sky alone under an opaque sprite.
    m_scene->removeAllChildren();
    layer({10, 200, 90, 255}, 0, 0, 256, 256);
    sprite(QuadrantTexture("fill opaque again"), 128, 128, 20);
    EXPECT_EQ(compare("a sky and one sprite"), 1u);
}

namespace {

// A 128 x 128 premultiplied texture: an opaque square in [48, 80) x [48, 80) (its left half red,
// its right half blue), a half-transparent ring around it out to [40, 88), and nothing beyond.
constexpr int kFramed = 128;
engine::CCTexture2D* FramedTexture(const char* key) {
    std::vector<uint8_t> rgba(kFramed * kFramed * 4, 0);
    for (int y = 0; y < kFramed; ++y)
        for (int x = 0; x < kFramed; ++x) {
            uint8_t* p = &rgba[size_t(y * kFramed + x) * 4];
            const bool core = x >= 48 && x < 80 && y >= 48 && y < 80;
            const bool ring = x >= 40 && x < 88 && y >= 40 && y < 88;
            if (core) {
                p[0] = x < 64 ? 255 : 0;
                p[2] = x < 64 ? 0 : 255;
                p[3] = 255;
            } else if (ring) {
                p[0] = p[1] = p[2] = p[3] = 100;
            }
        }
    return TextureOf(rgba, kFramed, kFramed, key);
}

}  // namespace

// What the renderer leaves out or draws without blending changes no pixel: each case drawn with
// the shortcuts and without, linear filtering on (so the edges of what is kept sample what was cut).
TEST_F(FillShortcutsRenderTest, QuadsCutToWhatTheyShowOrDrawnWithoutBlendingLeaveThePictureAsItWas) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Translucent quads over the clear colour would draw opaque over it: this measures the others' cuts.
    gl->setFlatColourParts(false);
    struct Case {
        const char* what;
        float x, y, scale, rotation;
        bool core, turned;  // the opaque square as the sprite's rect; that rect turned in the sheet
        GLubyte opacity;
        bool lessFill, opaqueFill;  // with the shortcuts: less fill than without; some drawn unblended
    };
    const Case cases[] = {
        {"margins cut", 128, 128, 1.75f, 0, false, false, 255, true, false},
        {"margins cut, turned on the screen", 128, 128, 1.65f, 33, false, false, 255, true, false},
        {"margins cut, faded", 120, 140, 1.55f, 0, false, false, 120, true, false},
        {"margins cut, half off the screen", 250, 100, 1.85f, 0, false, false, 255, true, false},
        {"margins cut from a rect turned in the sheet", 128, 128, 1.6f, 0, false, true, 255, true, false},
        {"an opaque rect of a sheet with alpha", 128, 128, 5.3f, 10, true, false, 255, false, true},
        {"an opaque rect turned in the sheet", 128, 128, 5.1f, 0, true, true, 255, false, true},
        {"a faded opaque rect blends", 128, 128, 5.3f, 0, true, false, 200, false, false},
        {"off the screen", -300, 128, 1.5f, 0, false, false, 255, false, false},
    };
    engine::CCTexture2D* texture = FramedTexture("fill framed");
    texture->retain();  // outlives each case's sprite
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        sprite(QuadrantTexture("fill under"), 128, 128, 40)->setOpacity(180);  // something to blend over
        engine::CCSprite* s = sprite(texture, c.x, c.y, c.scale);
        // The opaque rect keeps a texel from the ring, as linear filtering reads one more.
        const engine::CCRect rect = c.core ? engine::CCRect(49, 49, 30, 30) : engine::CCRect(0, 0, kFramed, kFramed);
        s->setTextureRect(rect, c.turned, rect.size);
        s->setRotation(c.rotation);
        s->setOpacity(c.opacity);
        gl->setFillShortcuts(false);
        frame();
        const engine::RenderStats plain = gl->lastFrameStats();
        compare(c.what, 2);
        const engine::RenderStats cut = gl->lastFrameStats();
        if (c.lessFill) {
            EXPECT_LT(cut.blendedPixels + cut.opaquePixels, plain.blendedPixels + plain.opaquePixels) << c.what;
        }
        if (c.x < 0) {
            EXPECT_EQ(cut.triangles + 2, plain.triangles) << c.what << ": drawn all the same";
        }
        EXPECT_EQ(cut.opaquePixels > 0, c.opaqueFill) << c.what;
    }
    texture->release();
}

namespace {

// 70 x 70 texels, off the 16-texel blocks' grid: a soft disc fading to nothing at its rim (the
// glows the backgrounds stretch over the screen), or an opaque square inset by 3 texels.
constexpr int kFineSize = 70;

std::vector<uint8_t> FinePixels(bool disc) {
    constexpr int n = kFineSize;
    std::vector<uint8_t> rgba(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &rgba[size_t(y * n + x) * 4];
            const float dx = (x + 0.5f - n / 2.f) / (n / 2.f), dy = (y + 0.5f - n / 2.f) / (n / 2.f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const int a = disc ? (d >= 1 ? 0 : int(110 * (1 - d) + 0.999f))
                               : (x >= 3 && x < n - 3 && y >= 3 && y < n - 3 ? 255 : 0);
            p[0] = p[1] = uint8_t(a * 0.9f);
            p[2] = p[3] = uint8_t(a);
        }
    return rgba;
}

engine::CCTexture2D* FineTexture(const char* key, bool disc) {
    return TextureOf(FinePixels(disc), kFineSize, kFineSize, key);
}

}  // namespace

// A big upright quad is cut in rows of the texture's fine blocks: a disc stretched over the screen
// keeps little more than the disc, an opaque square off the blocks' grid draws nearly all of itself
// without blending, and neither changes the picture.
TEST_F(FillShortcutsRenderTest, BigUprightQuadsAreCutCloseToWhatTheyShowRowByRow) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    struct Case {
        const char* what;
        bool disc;
        float x, y, scaleX, scaleY;
        bool flipped;
        double mostBlended;  // of the plain frame's blended fill, with the shortcuts
        double leastOpaque;  // of the plain frame's blended fill, drawn without blending
    };
    const Case cases[] = {
        {"a disc", true, 128, 128, 2.5f, 2.5f, false, 0.9, 0},
        {"a disc stretched, flipped, half off the screen", true, 20, 150, 6.1f, 2.3f, true, 0.9, 0},
        {"an opaque square off the blocks' grid", false, 128, 128, 3.3f, 3.3f, false, 0.45, 0.55},
    };
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        sprite(QuadrantTexture("fine under"), 128, 128, 40)->setOpacity(180);  // something to blend over
        frame();
        const double under = gl->lastFrameStats().blendedPixels;  // the same with the shortcuts or not
        engine::CCSprite* s = sprite(FineTexture(c.disc ? "fine disc" : "fine square", c.disc), c.x, c.y, 1);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setFlipX(c.flipped);
        gl->setFillShortcuts(false);
        frame();
        const double before = gl->lastFrameStats().blendedPixels - under;
        ASSERT_GT(before, 0) << c.what;
        compare(c.what, 2);
        const engine::RenderStats cut = gl->lastFrameStats();
        EXPECT_LE(cut.blendedPixels - under, before * c.mostBlended) << c.what;
        EXPECT_GE(cut.opaquePixels, before * c.leastOpaque) << c.what;
    }
}

// A first quad that is opaque and covers the whole frame stands in for the frame's clear.
TEST_F(FillShortcutsRenderTest, AnOpaqueSkyOverTheWholeFrameNeedsNoClearBelowIt) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{204 / 255.f, 51 / 255.f, 51 / 255.f, 1});
    sprite(QuadrantTexture("fill sky"), 128, 128, 64);
    sprite(FramedTexture("fill over the sky"), 100, 90, 1.2f)->setRotation(15);
    EXPECT_EQ(compare("an opaque sky", 2), 0u);
    // Not the whole frame: the clear shows at the edge.
    m_scene->removeAllChildren();
    sprite(QuadrantTexture("fill small sky"), 130, 128, 63);
    EXPECT_EQ(compare("a sky short of the left edge"), 0u);
    EXPECT_EQ(at(0, 128), (gltest::Px{204, 51, 51, 255}));
}

// What opaque quads drawn later cover is left out, and nothing else: a soft glow stretched past
// the screen (cut in rows, as the backgrounds' are) under bands and tiles, with a sprite drawn over
// them (inside their rectangle) still showing. Each case is drawn with the shortcuts and without,
// and again with the bands drawn first, where they hide nothing.
TEST_F(FillShortcutsRenderTest, WhatLaterOpaqueQuadsCoverIsLeftOutAndNothingElse) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Translucent quads over the clear colour would draw opaque over it: this measures the others' cuts.
    gl->setFlatColourParts(false);
    struct Rect {
        float x, y, w, h;
    };
    struct Case {
        const char* what;
        std::vector<Rect> opaque;  // opaque colour layers
        float turn;                // of the first of them
        bool hides;                // the glow's fill under them is left out
    };
    const Case cases[] = {
        {"a band across the bottom", {{0, 0, 256, 80}}, 0, true},
        {"a band across the top, past the screen", {{-30, 190, 320, 100}}, 0, true},
        {"a column down the middle", {{100, -10, 50, 280}}, 0, true},
        {"a band of tiles that meet", {{0, 0, 100, 60}, {100, 0, 80, 60}, {180, 0, 76, 60}}, 0, true},
        {"tiles with a gap between them", {{0, 0, 120, 60}, {124, 0, 132, 60}}, 0, true},
        {"a strip lower than the glow's rows", {{8, 40, 240, 5}}, 0, true},
        {"a panel in the middle", {{70, 60, 100, 80}}, 0, true},
        {"a panel over a corner, past the screen", {{180, -30, 120, 90}}, 0, true},
        {"panels that overlap", {{40, 50, 90, 70}, {100, 90, 90, 70}}, 0, true},
        {"a grid of small panels", {{20, 20, 30, 30}, {80, 20, 30, 30}, {140, 20, 30, 30}, {20, 90, 30, 30},
                                    {80, 90, 30, 30}, {140, 90, 30, 30}, {20, 160, 30, 30}, {80, 160, 30, 30}}, 0, true},
        {"a turned band", {{-40, 10, 340, 70}}, 4, false},
    };
    // Under them a glow cut in rows of its texels, or a translucent colour over the screen drawn
    // as one quad.
    for (const Case& c : cases) {
        for (int plainGlow = 0; plainGlow < 2; ++plainGlow) {
            double blended[2] = {0, 0};  // with the bands after the glow, and before it
            for (int bandsFirst = 0; bandsFirst < 2; ++bandsFirst) {
                m_scene->removeAllChildren();
                for (std::size_t i = 0; i < c.opaque.size(); ++i) {
                    const Rect& r = c.opaque[i];
                    engine::CCLayerColor* band = layer({uint8_t(40 + 60 * i), 120, 60, 255}, r.x, r.y, r.w, r.h);
                    band->setZOrder(bandsFirst ? -1 : 1);
                    if (i == 0 && c.turn != 0) {
                        band->ignoreAnchorPointForPosition(false);
                        band->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
                        band->setPosition(engine::CCPoint(r.x + r.w / 2, r.y + r.h / 2));
                        band->setRotation(c.turn);
                    }
                }
                if (plainGlow) {
                    layer({100, 90, 40, 128}, -10, -10, 276, 276);
                } else {
                    engine::CCSprite* glow = sprite(FineTexture("hidden glow", true), 128, 100, 1);
                    glow->setScaleX(5.2f);
                    glow->setScaleY(6.5f);
                }
                sprite(TranslucentTexture("over the bands"), 125, 35, 10)->setZOrder(2);
                compare(c.what, 2);
                blended[bandsFirst] = gl->lastFrameStats().blendedPixels;
            }
            const char* under = plainGlow ? "over a plain glow" : "over a glow in rows";
            if (c.hides) {
                EXPECT_LT(blended[0], blended[1] - 1000) << c.what << " " << under << ": nothing under the bands was left out";
            } else {
                EXPECT_NEAR(blended[0], blended[1], 1) << c.what << " " << under << ": something was left out";
            }
        }
    }
}

namespace {

// 24 x 24 texels: an opaque ball of radius 8 (its left half redder) with a soft rim out to 11, and
// nothing in the corners, as a leaf or a small glow is drawn.
constexpr int kBall = 24;
engine::CCTexture2D* BallTexture(const char* key) {
    std::vector<uint8_t> rgba(kBall * kBall * 4, 0);
    for (int y = 0; y < kBall; ++y)
        for (int x = 0; x < kBall; ++x) {
            const float d = std::hypot(x + 0.5f - kBall / 2.f, y + 0.5f - kBall / 2.f);
            const int a = d <= 8 ? 255 : d >= 11 ? 0 : int(255 * (11 - d) / 3);
            uint8_t* p = &rgba[size_t(y * kBall + x) * 4];
            p[0] = uint8_t(a * (x < kBall / 2 ? 0.9f : 0.4f));
            p[1] = uint8_t(a * 0.6f);
            p[2] = uint8_t(a * 0.2f);
            p[3] = uint8_t(a);
        }
    return TextureOf(rgba, kBall, kBall, key);
}

}  // namespace

// A small sprite's biggest rectangle of opaque texels hides what was drawn under it, as a whole
// opaque quad does: a row of balls laid over one another (the leaves of a tree) leaves out what
// each ball's core covers of the ones before it and of the glow under the row. A turned ball or a
// translucent one hides nothing.
TEST_F(FillShortcutsRenderTest, TheOpaqueCoreOfASmallSpriteHidesWhatWasDrawnUnderIt) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    struct Case {
        const char* what;
        int balls;
        float step;  // along x, from one to the next
        bool flipped;
        float turn;
        GLubyte opacity;
        double leastHidden;  // blended pixels left out, with the balls over the glow rather than under it
    };
    const Case cases[] = {
        {"one ball", 1, 0, false, 0, 255, 60},
        {"a row of balls over one another", 12, 4, false, 0, 255, 400},
        {"a row of flipped balls", 12, 5, true, 0, 255, 400},
        {"a turned ball", 1, 0, false, 30, 255, 0},
        {"a translucent ball", 1, 0, false, 0, 200, 0},
    };
    for (const Case& c : cases) {
        double blended[2] = {0, 0};  // the balls over the glow, and under it
        for (int ballsFirst = 0; ballsFirst < 2; ++ballsFirst) {
            m_scene->removeAllChildren();
            layer({100, 90, 40, 128}, -10, -10, 276, 276)->setZOrder(ballsFirst ? 1 : -1);
            for (int i = 0; i < c.balls; ++i) {
                engine::CCSprite* ball = sprite(BallTexture("core ball"), 60.f + c.step * float(i), 120, 1);
                ball->setFlipX(c.flipped);
                ball->setRotation(c.turn);
                ball->setOpacity(c.opacity);
            }
            // The 8-bit path of the software renderer rounds a level apart along the balls' steep colours.
            compare(c.what, 3);
            blended[ballsFirst] = gl->lastFrameStats().blendedPixels;
        }
        if (c.leastHidden > 0) {
            EXPECT_LT(blended[0], blended[1] - c.leastHidden) << c.what << ": too little under the cores was left out";
        } else {
            EXPECT_NEAR(blended[0], blended[1], 1) << c.what << ": something was left out";
        }
    }
}

// What many small cores have cut already is still left out under a big opaque panel drawn after
// them: the panel's cut comes first, so the pieces the small ones made leave it room.
TEST_F(FillShortcutsRenderTest, ABigCoverHidesWhatManySmallCoresCutBeforeIt) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    double blended[2] = {0, 0};  // without the panel, with it
    for (int panel = 0; panel < 2; ++panel) {
        m_scene->removeAllChildren();
        layer({100, 90, 40, 128}, -10, -10, 276, 276);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                sprite(BallTexture("grid ball"), 20.f + 50.f * float(x), 20.f + 50.f * float(y), 1);
        if (panel) layer({40, 120, 60, 255}, 78, 78, 100, 100)->setZOrder(1);
        compare(panel ? "small balls, then a panel" : "small balls", 3);
        blended[panel] = gl->lastFrameStats().blendedPixels;
    }
    // The panel hides the glow under it and the balls in it.
    EXPECT_LT(blended[1], blended[0] - 100 * 100 * 0.95);
}

namespace {

// A 64 x 64 sheet: an opaque frame at [13, 22) x [7, 18) (off every grid, its colour changing
// along x) with a half-transparent rim of neighbours round it; a half-transparent frame at
// [33, 49) x [30, 46); a small opaque frame at [40, 48) x [4, 12).
struct SheetFrames {
    static constexpr int kSize = 64;
    static engine::CCRect Opaque() { return engine::CCRect(13, 7, 9, 11); }
    static engine::CCRect Translucent() { return engine::CCRect(33, 30, 16, 16); }
    static engine::CCRect SmallOpaque() { return engine::CCRect(40, 4, 8, 8); }
};

engine::CCTexture2D* SheetTexture(const char* key) {
    constexpr int n = SheetFrames::kSize;
    std::vector<uint8_t> rgba(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &rgba[size_t(y * n + x) * 4];
            auto in = [&](int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
            if (in(13, 7, 22, 18)) {
                p[0] = uint8_t(40 + 20 * (x - 13));
                p[1] = 90;
                p[2] = uint8_t(200 - 10 * (y - 7));
                p[3] = 255;
            } else if (in(12, 6, 23, 19)) {
                p[0] = p[1] = p[2] = p[3] = 60;
            } else if (in(33, 30, 49, 46)) {
                p[0] = 100;
                p[1] = 20;
                p[3] = 128;
            } else if (in(40, 4, 48, 12)) {
                p[1] = 200;
                p[2] = p[3] = 255;
            }
        }
    return TextureOf(rgba, n, n, key);
}

}  // namespace

// An opaque frame packed beside soft neighbours, off the coverage's blocks, is opaque to its rim:
// stretched into a band over a glow it draws all of itself without blending and hides the glow
// under all of itself, with the picture as it was.
TEST_F(FillShortcutsRenderTest, AnOpaqueFrameOffTheGridIsOpaqueToItsRim) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Translucent quads over the clear colour would draw opaque over it: this measures the others' cuts.
    gl->setFlatColourParts(false);
    engine::CCTexture2D* sheet = SheetTexture("rim sheet");
    sheet->retain();
    const engine::CCRect frame = SheetFrames::Opaque();
    struct Case {
        const char* what;
        float x, y, w, h;  // the band, in points
    };
    const Case cases[] = {
        {"a band across the bottom", 0, 0, 256, 120},
        {"a band across the top, past the screen", -20, 170, 300, 100},
        {"a column", 90, -10, 70, 280},
    };
    for (const Case& c : cases) {
        double blended[2] = {0, 0}, opaque = 0;  // with the band after the glow, and before it
        for (int bandFirst = 0; bandFirst < 2; ++bandFirst) {
            m_scene->removeAllChildren();
            engine::CCSprite* glow = sprite(FineTexture("rim glow", true), 128, 128, 1);
            glow->setScaleX(5.2f);
            glow->setScaleY(5.5f);
            engine::CCSprite* band = engine::CCSprite::createWithTexture(sheet, frame);
            band->setAnchorPoint(engine::CCPoint(0, 0));
            band->setPosition(engine::CCPoint(c.x, c.y));
            band->setScaleX(c.w / frame.size.width);
            band->setScaleY(c.h / frame.size.height);
            band->setZOrder(bandFirst ? -1 : 1);
            m_scene->addChild(band);
            compare(c.what, 2);
            blended[bandFirst] = gl->lastFrameStats().blendedPixels;
            if (!bandFirst) opaque = gl->lastFrameStats().opaquePixels;
        }
        const double onScreen = (std::min(256.f, c.x + c.w) - std::max(0.f, c.x)) *
                                double(std::min(256.f, c.y + c.h) - std::max(0.f, c.y));
        EXPECT_GE(opaque, onScreen - 1) << c.what << ": some of the band was blended";
        EXPECT_GE(blended[1] - blended[0], 0.95 * onScreen) << c.what << ": the glow under the band was drawn";
    }
    sheet->release();
}

// Opaque sprites drawn among translucent ones of their sheet are drawn without blending where
// nothing before them in the batch reaches under them, in one more draw call at most; one drawn
// over a translucent sprite stays in its place.
TEST_F(FillShortcutsRenderTest, OpaqueQuadsAmongTranslucentOnesDrawWithoutBlendingWhereTheirOrderAllows) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheet = SheetTexture("order sheet");
    sheet->retain();
    auto add = [&](const engine::CCRect& rect, float x, float y, float scale) { return sprite(sheet, rect, x, y, scale); };
    add(SheetFrames::Translucent(), 60, 60, 4)->setRotation(10);  // about 64 x 64, never cut
    add(SheetFrames::SmallOpaque(), 180, 60, 9);    // 72 x 72, under nothing drawn before it
    add(SheetFrames::Translucent(), 200, 75, 4);    // over it
    add(SheetFrames::SmallOpaque(), 75, 70, 6);     // 48 x 48, over the first translucent one
    add(SheetFrames::Translucent(), 128, 200, 3);
    compare("opaque sprites among translucent ones", 2);
    const engine::RenderStats cut = gl->lastFrameStats();
    EXPECT_GE(cut.opaquePixels, 72 * 72 - 1);
    EXPECT_LT(cut.opaquePixels, 72 * 72 + 48 * 48 / 2) << "the sprite over a translucent one was moved under it";
    gl->setFillShortcuts(true);
    // The opaque run costs one call; the turned sprite's own scene, where the software renderer
    // draws one, costs its own (see the test of turned quads below).
    const bool scenes = gl->rectangleScenes();
    gl->setRectangleScenes(false);
    EXPECT_LE(frame(), 2u);
    gl->setRectangleScenes(scenes);
    sheet->release();
}

// Turned quads are drawn in a scene of the rasteriser's own, with the quads that must stay between
// them; the rectangles under them go before and those over them after, in calls of their own: a
// sprite over a turned one stays over it, one under it stays under it.
TEST_F(FillShortcutsRenderTest, TurnedQuadsInAGroupOfTheirOwnLeaveWhatOverlapsThemInOrder) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Translucent quads over the clear colour would draw opaque over it: this measures the others' cuts.
    gl->setFlatColourParts(false);
    const bool scenes = gl->rectangleScenes();
    engine::CCTexture2D* sheet = SheetTexture("turned sheet");
    sheet->retain();
    auto add = [&](float x, float y, float scale, float turn, engine::ccColor3B colour) {
        engine::CCSprite* s = sprite(sheet, SheetFrames::Translucent(), x, y, scale);
        s->setRotation(turn);
        s->setColor(colour);
    };
    add(80, 80, 6, 0, engine::ccc3(40, 80, 255));     // under the turned one
    add(90, 90, 2, 25, engine::ccc3(60, 255, 60));    // turned
    add(110, 100, 3, 0, engine::ccc3(255, 60, 40));   // over it
    add(200, 200, 3, 0, engine::ccc3(255, 255, 0));   // apart from them
    add(40, 210, 2, -10, engine::ccc3(60, 255, 60));  // turned, apart
    add(50, 215, 2, 0, engine::ccc3(255, 60, 40));    // over that one
    gl->setRectangleScenes(false);
    const unsigned together = frame();
    const std::vector<uint8_t> before = m_pixels;
    gl->setRectangleScenes(true);
    const unsigned apart = frame();
    EXPECT_EQ(apart, together + 2) << "the rectangles under, the turned quads and the rectangles over in a call each";
    // The tiles the turned quads left take the 8-bit path, which rounds a few levels apart.
    int largest = 0;
    for (std::size_t i = 0; i < before.size(); ++i) largest = std::max(largest, std::abs(int(before[i]) - int(m_pixels[i])));
    EXPECT_LE(largest, 8) << "a quad moved over or under one it overlaps";
    gl->setRectangleScenes(scenes);
    sheet->release();
}

namespace {

// An opaque rectangle of its content size with a colour of its own at each corner.
class CornerColours : public engine::CCLayerColor {
public:
    CornerColours() { init(); }
    void draw() override {
        const engine::CCSize& s = getContentSize();
        const engine::CCPoint corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
        const engine::ccColor4B colours[4] = {{250, 200, 0, 255}, {0, 90, 250, 255}, {20, 220, 90, 255}, {240, 30, 160, 255}};
        engine::Renderer::current()->drawColorQuad(corners, colours, getBlendFunc());
    }
};

}  // namespace

// A translucent sprite wholly over a big opaque quad of one colour, with nothing drawn between
// them over it, draws without blending, that colour mixed under its texels, and the colour's quad
// is then left out under it; a glow cut in rows draws so the rows that lie so. Something
// translucent between them (another glow over the sky too), a sky of many colours, or a sky that
// ends under the glow keeps (those rows of) it blended.
TEST_F(FillShortcutsRenderTest, ATranslucentSpriteOverAFlatColourDrawsOpaqueWithTheColourUnderIt) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    struct Case {
        const char* what;
        float glowY;
        bool between;     // a translucent panel over the whole glow, drawn between the sky and it
        bool manyColours;  // the sky's corners of different colours
        bool twoGlows;     // a second one over the first
        double least, most;  // of the glow's box, the blended fill the glows add
    };
    // The translucent sprite drawn last lies over the sky alone without the glows: it then draws
    // opaque itself, and its 32 x 32 points count among what the glows add.
    const Case cases[] = {
        {"a glow inside the sky", 140, false, false, false, 0, 0.06},
        {"a glow with a panel between", 140, true, false, false, 0.5, 1},
        {"a glow over a sky of many colours", 140, false, true, false, 0.5, 1},
        {"a glow whose lower half is below the sky", 100, false, false, false, 0.15, 0.5},
        {"two glows over one another", 140, false, false, true, 0.3, 1},
    };
    constexpr float kScale = 2;  // 140 x 140 points
    for (const Case& c : cases) {
        double blended[2] = {0, 0};  // without the glow, with it
        for (int glow = 0; glow < 2; ++glow) {
            m_scene->removeAllChildren();
            // Not the whole screen, so not a clear.
            if (c.manyColours) {
                auto* sky = new CornerColours();
                sky->autorelease();
                sky->setContentSize(engine::CCSize(256, 156));
                sky->setPosition(engine::CCPoint(0, 100));
                m_scene->addChild(sky);
            } else {
                layer({90, 140, 200, 255}, 0, 100, 256, 156);
            }
            if (c.between) layer({200, 40, 40, 100}, 50, 60, 160, 170);
            if (glow) {
                engine::CCTexture2D* texture = FineTexture("glow over the sky", true);
                sprite(texture, 128, c.glowY + 30, kScale);
                if (c.twoGlows) sprite(texture, 168, c.glowY + 50, kScale);
            }
            sprite(TranslucentTexture("over the glow"), 150, 150, 8);  // a later blend keeps its place
            // The 8-bit path of the software renderer rounds a level apart from the general one.
            compare(c.what, 3);
            blended[glow] = gl->lastFrameStats().blendedPixels;
        }
        const double box = kFineSize * kScale * kFineSize * kScale;
        EXPECT_GE(blended[1] - blended[0], box * c.least) << c.what;
        EXPECT_LE(blended[1] - blended[0], box * c.most) << c.what;
    }
}

namespace {

// 8 x 4 texels: opaque white on the left, half-transparent premultiplied grey on the right.
engine::CCTexture2D* WhiteAndGreyTexture(const char* key) {
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const bool white = (i / 4) % 8 < 4;
        rgba[i] = rgba[i + 1] = rgba[i + 2] = white ? 255 : 100;
        rgba[i + 3] = white ? 255 : 140;
    }
    return TextureOf(rgba, 8, 4, key);
}

}  // namespace

// A translucent sprite partly over flat colours (an opaque band of one colour, the clear colour
// above it) draws those parts opaque, each colour mixed under its texels, and blends the rest:
// where something translucent, textured or turned was drawn between, or where a flat sprite of its
// own batch lies under it (drawn in the same call, it cannot go under a part drawn before). A
// turned sprite drawn after it still lies over it.
TEST_F(FillShortcutsRenderTest, ThePartsOfATranslucentSpriteOverFlatColoursDrawOpaque) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    gl->setFlatColourPartsInEveryFrame(true);
    engine::CCTexture2D* sheet = WhiteAndGreyTexture("white and grey");
    sheet->retain();
    const engine::CCRect white(0, 0, 4, 4), grey(4, 0, 4, 4);
    enum Between { kNothing, kATranslucentPanel, kATexturedSprite, kATurnedPanel, kAFlatSpriteOfItsBatch };
    struct Case {
        const char* what;
        Between between;     // on the left, under the sprite
        double least, most;  // of the sprite's box, the blended fill it adds
        GLubyte opacity = 255;
    };
    const Case cases[] = {
        {"over a band and the clear colour", kNothing, 0, 0.02},
        {"a translucent panel between", kATranslucentPanel, 0.45, 0.55},
        {"an opaque textured sprite between", kATexturedSprite, 0.45, 0.55},
        {"a turned opaque panel between", kATurnedPanel, 0.2, 0.55},
        {"a flat sprite of its own batch under it", kAFlatSpriteOfItsBatch, 0.3, 0.4},
        {"of one opacity, over a band and the clear colour", kNothing, 0, 0.02, 160},
    };
    constexpr float kSide = 200;  // the sprite's box: [28, 228) on each axis
    for (const Case& c : cases) {
        double blended[2] = {0, 0};  // without the sprite, with it
        for (int drawn = 0; drawn < 2; ++drawn) {
            m_scene->removeAllChildren();
            layer({90, 140, 200, 255}, 0, 0, 256, 128);
            switch (c.between) {
                case kNothing: break;
                case kATranslucentPanel: layer({200, 40, 40, 100}, 0, 0, 128, 256); break;
                case kATexturedSprite: sprite(QuadrantTexture("between, opaque"), 64, 128, 32)->setScaleY(64); break;
                case kATurnedPanel: layer({40, 200, 40, 255}, 20, 40, 60, 160)->setRotation(20); break;
                case kAFlatSpriteOfItsBatch: {
                    // [14, 114) x [53, 203): under a quarter of the screen, so it stays in the batch.
                    engine::CCSprite* flat = sprite(sheet, white, 64, 128, 25);
                    flat->setScaleY(37.5f);
                    flat->setColor(engine::ccc3(230, 200, 60));
                    break;
                }
            }
            if (drawn) {
                // Beside it over the band, a small one of the whole sheet: its white half an
                // opaque core, which hides what was drawn under it.
                sprite(sheet, engine::CCRect(0, 0, 8, 4), 249, 20, 5);
                sprite(sheet, grey, 128, 128, kSide / 4)->setOpacity(c.opacity);
            }
            sprite(TranslucentTexture("over it, turned"), 150, 150, 8)->setRotation(10);
            // Texels laid over a colour once round a level apart from blending, on top of the cuts'
            // own rounding.
            compare(c.what, 3);
            blended[drawn] = gl->lastFrameStats().blendedPixels;
        }
        EXPECT_GE(blended[1] - blended[0], kSide * kSide * c.least) << c.what;
        EXPECT_LE(blended[1] - blended[0], kSide * kSide * c.most) << c.what;
    }
    sheet->release();
}

// The parts are cut only in frames after one that would have blended 1.9 screens without them,
// and go on being cut while the frame before would have blended 1.8.
TEST_F(FillShortcutsRenderTest, ThePartsOverFlatColoursAreCutOnlyAfterABusyFrame) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheet = WhiteAndGreyTexture("white and grey, busy");
    sheet->retain();
    struct Step {
        float over;  // screens of translucent panels drawn over it all
        bool cut;    // the sprite's parts over the band and the clear colour drawn opaque
    };
    // The sprite blends 0.61 screen when it is not cut; the rest of the scene a little.
    const Step steps[] = {
        {0, false},  // a light frame first, whatever came before
        {1.3f, false}, {1.3f, true}, {1.2f, true}, {1.2f, true}, {1.f, true}, {1.2f, false}, {1.2f, false},
    };
    const double screen = 256.0 * 256.0;
    for (std::size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        const Step& s = steps[i];
        m_scene->removeAllChildren();
        layer({90, 140, 200, 255}, 0, 0, 256, 128);
        sprite(sheet, engine::CCRect(4, 0, 4, 4), 128, 128, 50);
        layer({200, 40, 40, 60}, 0, 0, 256, 256 * std::min(s.over, 1.f));
        if (s.over > 1) layer({40, 40, 200, 60}, 0, 0, 256, 256 * (s.over - 1));
        frame();
        const double blended = gl->lastFrameStats().blendedPixels / screen;
        if (i > 0) EXPECT_EQ(blended < s.over + 0.3, s.cut) << "step " << i << ": " << blended << " screens blended";
    }
    sheet->release();
}

// The texture a sprite's parts over a flat colour draw from goes some frames after the sprite does.
// Deleted while bound, it leaves nothing bound: a texture made later under the same name must still
// be bound before it is drawn.
TEST_F(FillShortcutsRenderTest, ATextureLetGoWhileBoundIsNotTakenAsBoundStill) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    gl->setFlatColourPartsInEveryFrame(true);
    engine::CCTexture2D* sheet = WhiteAndGreyTexture("white and grey, let go");
    sheet->retain();
    m_scene->removeAllChildren();
    layer({90, 140, 200, 255}, 0, 0, 256, 128);
    sprite(sheet, engine::CCRect(4, 0, 4, 4), 128, 128, 50);
    frame();
    ASSERT_LT(gl->lastFrameStats().blendedPixels, 256.0 * 256.0 * 0.1) << "the sprite's parts were not cut";
    m_scene->removeAllChildren();
    layer({90, 140, 200, 255}, 0, 0, 256, 128);
    for (int i = 0; i < 400; ++i) {
        frame();
        ASSERT_TRUE(gl->boundTextureAsGLHasIt()) << "after frame " << i << " without the sprite";
    }
    sheet->release();
}

// A sprite too small to be cut into rows still loses its frame's empty margins, to the texel:
// upright, flipped or turned, it fills about what shows, and the picture stays as it was.
TEST_F(FillShortcutsRenderTest, ASmallSpriteLosesItsEmptyMargins) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheet = SheetTexture("margin sheet");
    sheet->retain();
    // Texels [8, 28) x [2, 22): the opaque frame and its soft rim, [12, 23) x [6, 19), in empty ones.
    const engine::CCRect frame(8, 2, 20, 20);
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
    };
    const Case cases[] = {{"upright", false, 0}, {"flipped", true, 0}, {"turned", false, 30}};
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        for (int i = 0; i < 3; ++i) {  // 30 x 30 points each, some over others
            engine::CCSprite* s = sprite(sheet, frame, 60.f + 25.f * float(i), 80.f + 12.f * float(i), 1.5f);
            s->setFlipX(c.flipX);
            s->setRotation(c.rotation);
        }
        // The software renderer's 8-bit path takes the tiles whose quads are all upright, and
        // rounds its filtering a level apart from the general one along the frame's steep colours.
        compare(c.what, 3);
        const engine::RenderStats stats = gl->lastFrameStats();
        EXPECT_LT(stats.blendedPixels + stats.opaquePixels, 3 * 30 * 30 * 0.6) << c.what << ": the margins were drawn";
        EXPECT_GT(stats.blendedPixels + stats.opaquePixels, 3 * 11 * 13 * 1.5 * 1.5) << c.what << ": what shows was cut";
    }
    sheet->release();
}

// An opaque upright sprite of one colour that reaches a little under translucent ones drawn before
// it in its batch is cut: the part clear of them draws first without blending, the part under
// them keeps its place, and a sprite drawn later over it still covers it. One tinted corner by
// corner is never cut.
TEST_F(FillShortcutsRenderTest, OpaqueQuadsPartlyOverEarlierTranslucentOnesDrawTheirClearPartsWithoutBlending) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheet = SheetTexture("part sheet");
    sheet->retain();
    struct Case {
        const char* what;
        float x, y, w, h;       // the band, in points
        bool overTheBand;       // a translucent sprite drawn after the band over its clear part
        double leastOpaque;     // of the band's pixels, drawn without blending
    };
    // The translucent sprites are turned, so that none of them is cut around the band: turned by
    // 10 degrees, the one at (60, 60) reaches about [23, 97) on each axis; the column's second one
    // reaches [193, 267) upwards.
    const Case cases[] = {
        {"a band nicked at its left end", 92, 40, 140, 40, false, 134 * 40},
        {"a band crossed in its middle", 0, 70, 256, 30, false, (256 - 76) * 30},
        {"a column under sprites at both ends", 30, 20, 50, 220, false, 50 * (3 + 95)},
        {"a band with a sprite over its clear part", 92, 40, 140, 40, true, 134 * 40},
    };
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        sprite(sheet, SheetFrames::Translucent(), 60, 60, 4)->setRotation(10);
        if (c.h > 200) sprite(sheet, SheetFrames::Translucent(), 60, 230, 4)->setRotation(10);
        engine::CCSprite* band = sprite(sheet, SheetFrames::SmallOpaque(), 0, 0, 1);
        band->setAnchorPoint(engine::CCPoint(0, 0));
        band->setPosition(engine::CCPoint(c.x, c.y));
        band->setScaleX(c.w / 8);
        band->setScaleY(c.h / 8);
        band->setColor(engine::ccColor3B{250, 180, 120});
        if (c.overTheBand) sprite(sheet, SheetFrames::Translucent(), 170, 60, 2);
        compare(c.what, 2);
        EXPECT_GE(gl->lastFrameStats().opaquePixels, c.leastOpaque - 1) << c.what << ": the clear part was blended";
        EXPECT_LE(gl->lastFrameStats().opaquePixels, c.w * c.h) << c.what;
    }
    // Corners of their own colours: a part would take one corner's colour, so the quad stays whole.
    m_scene->removeAllChildren();
    layer(engine::ccColor4B{200, 60, 60, 128}, 20, 20, 60, 60)->setRotation(10);
    auto* gradient = new CornerColours();
    gradient->autorelease();
    gradient->setContentSize(engine::CCSize(200, 60));
    gradient->setPosition(engine::CCPoint(70, 40));
    m_scene->addChild(gradient);
    compare("a gradient over a translucent colour", 2);
    EXPECT_LT(gl->lastFrameStats().opaquePixels, 1) << "a quad of four colours was cut";
    sheet->release();
}

namespace {

// 48 x 24 opaque texels: white in columns [0, 24), a gradient of colours in [24, 48).
engine::CCTexture2D* HalfWhiteTexture(const char* key) {
    std::vector<uint8_t> rgba(48 * 24 * 4, 255);
    for (int y = 0; y < 24; ++y)
        for (int x = 24; x < 48; ++x) {
            uint8_t* p = &rgba[size_t(y * 48 + x) * 4];
            p[0] = uint8_t(10 * (x - 24));
            p[1] = uint8_t(90 + 5 * y);
            p[2] = 40;
        }
    return TextureOf(rgba, 48, 24, key);
}

}  // namespace

// Quads over white texels, and black ones over opaque texels, show their vertex colours alone and
// draw without sampling; every other quad keeps its texture, and the picture stays as it was.
TEST_F(FillShortcutsRenderTest, QuadsThatShowOnlyTheirColoursDrawTheSamePictureWithoutTheirTexture) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::CCTexture2D* sheet = HalfWhiteTexture("half white");
    sheet->retain();
    const engine::CCRect white(4, 4, 16, 16), colours(28, 4, 16, 16), both(0, 0, 48, 24);
    auto add = [&](const engine::CCRect& rect, float x, float y, float scale) { return sprite(sheet, rect, x, y, scale); };
    add(white, 70, 70, 8)->setColor(engine::ccc3(200, 100, 50));  // opaque, a quarter of the screen
    engine::CCSprite* glass = add(white, 150, 150, 6);            // translucent and turned
    glass->setColor(engine::ccc3(30, 220, 90));
    glass->setOpacity(120);
    glass->setRotation(15);
    add(colours, 190, 60, 5);                                      // sampled
    add(colours, 200, 200, 6)->setColor(engine::ccc3(0, 0, 0));    // black over opaque texels
    engine::CCSprite* shade = add(colours, 60, 200, 6);            // black, but translucent
    shade->setColor(engine::ccc3(0, 0, 0));
    shade->setOpacity(90);
    add(both, 128, 30, 3)->setColor(engine::ccc3(250, 250, 120));  // white and colours
    // The software renderer's 8-bit path for upright rectangles rounds a colour times a white
    // texel a level apart from the colour alone.
    compare("quads over white texels and black ones among sampled ones", 2);

    // Texels changed behind the coverage's back show which quads were drawn without sampling:
    // only the white frame's, and the black opaque sprite's (black whatever it samples).
    engine::GLRenderer* gl = gltest::Shared().renderer;
    std::vector<uint8_t> red(48 * 24 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    gl->setTextureFiltering(sheet->getName(), true);  // binds it, as the renderer then knows
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 48, 24, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
    frame();
    EXPECT_EQ(at(70, 70), (gltest::Px{200, 100, 50, 255})) << "the white frame's quad sampled its texture";
    EXPECT_EQ(at(200, 200), (gltest::Px{0, 0, 0, 255}));
    EXPECT_EQ(at(190, 60)[1], 0) << "the sampled quad showed no red texels";
    EXPECT_EQ(at(128, 30)[1], 0);
    gl->setFillShortcuts(false);
    frame();
    EXPECT_EQ(at(70, 70)[1], 0) << "without the shortcuts every quad samples";
    sheet->release();
}

// Opaque quads split off their batches that then join an earlier opaque batch of their texture
// cost no draw call: the budget of the frame after counts them as such, so the same frame drawn
// again and again splits alike in every frame (it had split in every other frame only).
TEST_F(FillShortcutsRenderTest, ASplitThatJoinsAnEarlierBatchLeavesTheNextFramesBudgetAsItWas) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheets[2] = {SheetTexture("join sheet a"), SheetTexture("join sheet b")};
    for (engine::CCTexture2D* s : sheets) s->retain();
    m_scene->removeAllChildren();
    // Four opaque squares of sheet a along the top, 64 x 64 each; below them a chain of
    // translucent sprites taking turns between the sheets, each over the one before, so that each
    // square after the first shares its batch with a translucent sprite.
    sprite(sheets[0], SheetFrames::SmallOpaque(), 32, 224, 8);
    for (int k = 0; k < 4; ++k) {
        const float x = 40 + 40.f * float(k), y = 60 + 10.f * float(k);
        sprite(sheets[1], SheetFrames::Translucent(), x, y, 2);
        sprite(sheets[0], SheetFrames::Translucent(), x + 10, y + 10, 2);
        if (k > 0) sprite(sheets[0], SheetFrames::SmallOpaque(), 32 + 64.f * float(k), 224, 8);
    }
    compare("opaque squares split off their batches", 2);
    for (int again = 0; again < 4; ++again) {
        const unsigned calls = frame();
        EXPECT_GE(gl->lastFrameStats().opaquePixels, 4 * 64 * 64 - 1) << "frame " << again << ": a square was blended";
        EXPECT_LE(calls, 9u) << "frame " << again;
    }
    for (engine::CCTexture2D* s : sheets) s->release();
}

namespace {

// Draws its children within a scissor (frame pixels), as a scroll list does.
class ScissoredPass : public engine::CCNode {
public:
    ScissoredPass(int x, int y, int width, int height) : m_x(x), m_y(y), m_width(width), m_height(height) { init(); }
    void visit() override {
        engine::Renderer::current()->pushScissor(m_x, m_y, m_width, m_height);
        engine::CCNode::visit();
        engine::Renderer::current()->popScissor();
    }

private:
    int m_x, m_y, m_width, m_height;
};

}  // namespace

// A scissor costs a flush (and the batches before it their merging) only for a turned quad drawn
// across it: quads wholly inside draw the same without it, those wholly outside not at all, and
// upright ones across it are cut to it. A sprite of sheet b in a scissored pass between two of
// sheet a, which join one draw without it.
TEST_F(FillShortcutsRenderTest, AScissorIsSetOnlyForATurnedQuadAcrossIt) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* a = TranslucentTexture("scissor a");
    engine::CCTexture2D* b = QuadrantTexture("scissor b");
    a->retain();
    b->retain();
    struct Rect {
        int x, y, width, height;
    };
    struct Case {
        const char* what;
        Rect outer;  // a pass round the inner one, with a turned sprite across its top edge; none when 0 wide
        Rect scissor;
        float x, y, rotation;  // b's sprite, 40 x 40
        unsigned draws;        // 0: not checked
    };
    const Case cases[] = {
        {"inside", {}, {100, 100, 80, 80}, 140, 140, 0, 2},
        {"inside, its edges on the scissor's", {}, {120, 120, 40, 40}, 140, 140, 0, 2},
        {"upright across the left edge", {}, {100, 100, 80, 80}, 105, 140, 0, 2},
        {"upright across two edges", {}, {100, 100, 80, 80}, 175, 105, 0, 2},
        {"turned across the left edge", {}, {100, 100, 80, 80}, 105, 140, 20, 3},
        {"wholly outside", {}, {100, 100, 80, 80}, 40, 200, 0, 1},
        {"inside the inner scissor, outside the outer one set", {0, 0, 256, 100}, {100, 100, 80, 80}, 140, 140, 0, 0},
    };
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        sprite(a, 40, 40, 10);
        engine::CCNode* into = m_scene;
        auto add = [&](engine::CCNode* parent, float x, float y, float rotation) {
            auto* s = engine::CCSprite::createWithTexture(b);
            s->setScale(10);
            s->setPosition(engine::CCPoint(x, y));
            s->setRotation(rotation);
            parent->addChild(s);
        };
        if (c.outer.width > 0) {
            auto* outer = new ScissoredPass(c.outer.x, c.outer.y, c.outer.width, c.outer.height);
            outer->autorelease();
            m_scene->addChild(outer);
            add(outer, 128, 100, 30);
            into = outer;
        }
        auto* pass = new ScissoredPass(c.scissor.x, c.scissor.y, c.scissor.width, c.scissor.height);
        pass->autorelease();
        into->addChild(pass);
        add(pass, c.x, c.y, c.rotation);
        sprite(a, 220, 40, 10);
        compare(c.what, 2);  // a's sprites are cut to what they show
        if (c.draws != 0) {
            EXPECT_EQ(gl->lastFrameStats().drawCalls, c.draws) << c.what;
        }
    }
    a->release();
    b->release();
}

// Splitting batches (opaque quads drawn first without blending, plain ones with the colour
// program) costs draw calls: a frame of many batches right after a cheap one, as a page's first
// frame after the menu, stays within the frame's budget all the same. Drawn in one pass, it splits
// what its own budget leaves room for at once; in two, the first pass cannot know what the second
// needs, and the same frame again splits.
TEST_F(FillShortcutsRenderTest, SplitsKeepAFrameAfterACheapOneWithinTheDrawCallBudget) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheets[2] = {SheetTexture("budget sheet a"), SheetTexture("budget sheet b")};
    for (engine::CCTexture2D* s : sheets) s->retain();
    constexpr unsigned kBudget = 25;
    constexpr int kBatches = 16;
    struct Case {
        const char* what;
        bool blackUnderGlass;  // a black opaque sprite between translucent ones (plain), else an
                               // opaque one under a translucent one (drawn first)
        bool twoPasses;        // the second half of the batches within a scissor
    };
    const Case cases[] = {{"opaque sprites drawn first", false, false},
                          {"black sprites drawn plain", true, false},
                          {"opaque sprites drawn first in two passes", false, true}};
    for (const Case& c : cases) {
        // Each batch overlaps the one before, of the other sheet, so none joins another.
        auto scene = [&]() {
            m_scene->removeAllChildren();
            engine::CCNode* into = m_scene;
            for (int i = 0; i < kBatches; ++i) {
                if (c.twoPasses && i == kBatches / 2) {
                    // Below the top sprites' tops: the batches before them are drawn first.
                    auto* pass = new ScissoredPass(0, 0, gltest::kSize, 200);
                    pass->autorelease();
                    m_scene->addChild(pass);
                    into = pass;
                }
                engine::CCTexture2D* sheet = sheets[i % 2];
                const float x = 50 + 9.f * float(i), y = 60 + 8.f * float(i);
                auto add = [&](const engine::CCRect& frame, float px, float py, float scale) {
                    auto* s = engine::CCSprite::createWithTexture(sheet, frame);
                    s->setScale(scale);
                    s->setPosition(engine::CCPoint(px, py));
                    into->addChild(s);
                    return s;
                };
                if (c.blackUnderGlass) add(SheetFrames::Translucent(), x, y, 4);
                engine::CCSprite* opaque = add(SheetFrames::SmallOpaque(), x, y, 9);  // 1/13 screen
                opaque->setRotation(5);  // hides nothing, so the pieces stay whole
                if (c.blackUnderGlass) opaque->setColor(engine::ccc3(0, 0, 0));
                add(SheetFrames::Translucent(), x + 4, y + 4, 4);
            }
        };
        for (int warm = 0; warm < 2; ++warm) {
            // The frame before: one small sprite, or the same frame.
            if (!warm) {
                m_scene->removeAllChildren();
                sprite(sheets[0], SheetFrames::Translucent(), 20, 20, 1);
                EXPECT_EQ(frame(), 1u);
            }
            scene();
            frame();
            const engine::RenderStats stats = gl->lastFrameStats();
            const char* before = warm ? "after the same frame" : "after a cheap frame";
            EXPECT_LE(stats.drawCalls, kBudget) << c.what << " " << before;
            if (warm || !c.twoPasses) {
                EXPECT_GT(stats.drawCalls, unsigned(kBatches)) << c.what << " " << before << ": nothing was split";
                if (!c.blackUnderGlass) {
                    EXPECT_GT(stats.opaquePixels, 0) << c.what << " " << before;
                }
            }
        }
        compare(c.what, 2);
    }
    for (engine::CCTexture2D* s : sheets) s->release();
}

// The stats display draws over the scene after the scene's figures are taken: the scene is drawn
// as it is without the display (its last batches as the frame's last, the next frame's budget from
// its own calls), with the same draw calls and fill, and the same pixels outside the display's panel.
TEST_F(FillShortcutsRenderTest, TheStatsDisplayChangesNothingOfTheSceneItIsDrawnOver) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* sheets[2] = {SheetTexture("display sheet a"), SheetTexture("display sheet b")};
    for (engine::CCTexture2D* s : sheets) s->retain();
    // Opaque sprites under translucent ones, each batch over the one before of the other sheet:
    // splits that take as many draw calls as the budget leaves.
    auto scene = [&]() {
        m_scene->removeAllChildren();
        for (int i = 0; i < 16; ++i) {
            const float x = 50 + 9.f * float(i), y = 90 + 8.f * float(i);
            sprite(sheets[i % 2], SheetFrames::SmallOpaque(), x, y, 9)->setRotation(5);
            sprite(sheets[i % 2], SheetFrames::Translucent(), x + 4, y + 4, 4);
        }
    };
    constexpr int kPanelTop = 45;  // the display's panel: three lines of five-pixel cells, 15 tall
    struct Drawn {
        engine::RenderStats stats;
        std::vector<uint8_t> pixels;
    };
    // A cheap frame (a page's last before a busy one), then the scene twice.
    auto run = [&](bool display) {
        director->setDisplayStats(display);
        m_scene->removeAllChildren();
        sprite(sheets[0], SheetFrames::Translucent(), 200, 200, 1);
        frame();
        scene();
        std::vector<Drawn> drawn;
        for (int k = 0; k < 2; ++k) {
            frame();
            drawn.push_back({display ? director->statsDisplay()->frames().back().render : gl->lastFrameStats(),
                             m_pixels});
        }
        director->setDisplayStats(false);
        return drawn;
    };
    const std::vector<Drawn> bare = run(false), shown = run(true);
    const char* frames[] = {"after a cheap frame", "after the same frame"};
    for (std::size_t k = 0; k < bare.size(); ++k) {
        EXPECT_GT(bare[k].stats.drawCalls, 16u) << frames[k] << ": nothing was split";
        EXPECT_EQ(shown[k].stats.drawCalls, bare[k].stats.drawCalls) << frames[k];
        EXPECT_EQ(shown[k].stats.blendedPixels, bare[k].stats.blendedPixels) << frames[k];
        EXPECT_EQ(shown[k].stats.opaquePixels, bare[k].stats.opaquePixels) << frames[k];
        const std::size_t below = std::size_t(kPanelTop) * gltest::kSize * 4;
        EXPECT_TRUE(std::equal(bare[k].pixels.begin() + std::ptrdiff_t(below), bare[k].pixels.end(),
                               shown[k].pixels.begin() + std::ptrdiff_t(below)))
            << frames[k] << ": the scene was drawn otherwise";
    }
    for (engine::CCTexture2D* s : sheets) s->release();
}

// The cut of a big glow is worked out once and kept, and never used for other pixels: a texture
// loaded again with new ones (a square where the disc was) is cut by what it holds now, and so is
// a new texture (which may get a GL name given before), with the picture as it was.
TEST_F(FillShortcutsRenderTest, ACutKeptForATextureIsNotUsedForOtherPixels) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Translucent quads over the clear colour would draw opaque over it: this measures the others' cuts.
    gl->setFlatColourParts(false);
    engine::CCTexture2D* reloaded = FineTexture("glow, then a square", true);
    reloaded->retain();
    struct Step {
        const char* what;
        bool disc;
        bool reload;  // the same texture with new pixels, else a new texture
    };
    const Step steps[] = {{"a disc", true, true}, {"a square loaded over the disc", false, true},
                          {"a new texture with the disc", true, false}, {"a new one with the square", false, false}};
    for (const Step& step : steps) {
        m_scene->removeAllChildren();
        frame();
        engine::CCTexture2D* texture = reloaded;
        if (step.reload) {
            const std::vector<uint8_t> pixels = FinePixels(step.disc);
            reloaded->initWithRGBA(pixels.data(), kFineSize, kFineSize, true, engine::kCCTexture2DPixelFormat_RGBA8888);
        } else {
            texture = FineTexture(step.what, step.disc);
        }
        engine::CCSprite* s = sprite(texture, 128, 128, 1);
        s->setScaleX(3.4f);
        s->setScaleY(3.1f);
        frame();  // the cut is kept from here
        compare(step.what, 2);
        const engine::RenderStats cut = gl->lastFrameStats();
        if (step.disc)
            EXPECT_EQ(cut.opaquePixels, 0) << step.what;
        else
            EXPECT_GT(cut.opaquePixels, 0.8 * 64 * 3.4 * 64 * 3.1) << step.what << ": cut as the disc before it";
    }
    reloaded->release();
}

// A fade to black darkens the scenes as they are drawn instead of covering them with a screen of
// blended black: the same picture to the rounding of each layer's colours, without that screen of
// fill, and only the black at the fade's middle.
TEST_F(FillShortcutsRenderTest, AFadeToBlackDarkensTheScenesInsteadOfCoveringThem) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->setClearColor(engine::ccColor4F{0.4f, 0.2f, 0.6f, 1});
    engine::CCTexture2D* translucent = TranslucentTexture("fade translucent");
    engine::CCTexture2D* opaque = QuadrantTexture("fade opaque");
    // Out: the clear under a translucent layer and sprites; in: an opaque sky, a small adding glow
    // that saturates no pixel.
    layer({20, 250, 20, 128}, 30, 30, 150, 150)->setOpacity(128);
    sprite(translucent, 140, 120, 20)->setRotation(15);
    sprite(opaque, 70, 190, 9)->setOpacity(160);
    engine::CCScene* in = engine::CCScene::create();
    in->addChild(engine::CCLayerColor::create({90, 140, 200, 255}, 256, 256));
    auto* glow = engine::CCSprite::createWithTexture(translucent);
    glow->setScale(7);
    glow->setOpacity(60);
    glow->setPosition(engine::CCPoint(128, 128));
    glow->setBlendFunc(engine::ccBlendFunc{GL_ONE, GL_ONE});
    in->addChild(glow);

    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Each frame of a fade drawn with the layer (the shortcuts off) and then as the renderer
    // would: the pictures, and the blended fill the second saves.
    struct Seen {
        GLubyte opacity;
        int largest;  // levels
        double saved;  // screens of blended fill
        engine::RenderStats stats;
        gltest::Px centre;
    };
    auto fadeTo = [&](engine::CCScene* next) {
        std::vector<Seen> seen;
        director->replaceScene(engine::CCTransitionFade::create(1.f, next));
        frame(0.1f);
        for (int i = 0; i < 30 && director->getRunningScene()->isTransition(); ++i) {
            auto* fade = static_cast<engine::CCLayerColor*>(
                director->getRunningScene()->getChildByTag(engine::CCTransitionFade::kSceneFadeTag));
            if (fade == nullptr) break;
            const GLubyte opacity = fade->getOpacity();
            // Frames of no time draw the same moment (the scenes switch one frame after the fade).
            gl->setFillShortcuts(false);
            frame(0);
            const std::vector<uint8_t> covered = m_pixels;
            const double coveredFill = gl->lastFrameStats().blendedScreens();
            gl->setFillShortcuts(true);
            frame(0);
            if (!director->getRunningScene()->isTransition()) break;
            int largest = covered.size() == m_pixels.size() ? 0 : 256;
            for (std::size_t k = 0; largest < 256 && k < covered.size(); ++k)
                if (k % 4 != 3)  // red, green and blue: what shows (the layer blends alpha too)
                    largest = std::max(largest, std::abs(int(covered[k]) - int(m_pixels[k])));
            seen.push_back({opacity, largest, coveredFill - gl->lastFrameStats().blendedScreens(),
                            gl->lastFrameStats(), at(128, 128)});
            frame(0.1f);
        }
        return seen;
    };
    std::vector<Seen> seen = fadeTo(in);
    ASSERT_GE(seen.size(), 8u);
    bool black = false;
    for (const Seen& s : seen) {
        SCOPED_TRACE(testing::Message() << "opacity " << int(s.opacity));
        EXPECT_LE(s.largest, 3) << "the darkened scenes show what the layer over them showed";
        if (s.opacity == 255) {
            black = true;
            EXPECT_EQ(s.centre, (gltest::Px{0, 0, 0, 255}));
            EXPECT_EQ(s.stats.blendedScreens(), 0) << "only the black is drawn";
        } else if (s.opacity > 0) {
            EXPECT_GE(s.saved, 0.99) << "no screen of black over the scenes";
        }
    }
    EXPECT_TRUE(black) << "the fade's middle was seen";

    // A big adding glow would saturate pixels that the layer then darkens: after a frame that drew
    // it, the layer is drawn over the scenes again.
    glow->setScale(30);
    glow->setOpacity(255);
    frame(0);
    seen = fadeTo(engine::CCScene::create());
    ASSERT_GE(seen.size(), 2u);
    for (const Seen& s : seen) {
        if (s.opacity == 0 || s.opacity == 255) continue;
        SCOPED_TRACE(testing::Message() << "opacity " << int(s.opacity));
        EXPECT_EQ(s.largest, 0) << "the layer drawn as before";
        EXPECT_GE(s.stats.blendedScreens(), 1.0) << "the layer over the scene";
        break;  // one of the out-scene's frames: the in-scene draws no glow
    }
}

namespace {

// Premultiplied and half transparent in every texel: nothing of it may be drawn without blending
// for its own sake.
engine::CCTexture2D* HalfTransparentTexture(const char* key) {
    std::vector<uint8_t> rgba(4 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(40 + 10 * (i / 4));
        rgba[i + 1] = 90;
        rgba[i + 2] = 30;
        rgba[i + 3] = 200;
    }
    return TextureOf(rgba, 4, 4, key);
}

}  // namespace

// In a frame begun on opaque black, a translucent quad where nothing was drawn before it writes
// what its blend would have written there: it draws without blending, and the frame's alpha stays
// that of the clear. Not over another quad, another clear, nor with a blend that would darken it.
TEST_F(FillShortcutsRenderTest, TranslucentQuadsWhereNothingWasDrawnOnABlackClearDrawWithoutBlending) {
    engine::GLRenderer* gl = gltest::Shared().renderer;
    // Translucent quads over the clear colour would draw opaque over it: this measures the others' cuts.
    gl->setFlatColourParts(false);
    engine::CCTexture2D* texture = HalfTransparentTexture("onto black");
    texture->retain();
    struct Case {
        const char* what;
        engine::ccColor4F clear;
        engine::ccBlendFunc blend;
        bool overlapping;  // a second sprite over part of the first
        double unblended;  // of the frame's fill, drawn without blending, at least (0: none)
    };
    const engine::ccColor4F black{0, 0, 0, 1};
    const engine::ccBlendFunc premultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const Case cases[] = {
        {"alone on black", black, premultiplied, false, 0.99},
        {"adding, on black", black, {GL_ONE, GL_ONE}, false, 0.99},
        {"the first of two that overlap", black, premultiplied, true, 0.4},
        {"on a grey clear", {0.2f, 0.2f, 0.2f, 1}, premultiplied, false, 0},
        {"on a clear of no alpha", {0, 0, 0, 0}, premultiplied, false, 0},
        {"with a blend that scales its colour", black, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, false, 0},
    };
    for (const Case& c : cases) {
        engine::CCDirector::sharedDirector()->setClearColor(c.clear);
        m_scene->removeAllChildren();
        sprite(texture, 90, 128, 30)->setBlendFunc(c.blend);  // 120 x 120 points
        if (c.overlapping) sprite(texture, 170, 128, 30)->setBlendFunc(c.blend);
        compare(c.what, 2);
        const engine::RenderStats s = gl->lastFrameStats();
        const double all = s.blendedPixels + s.opaquePixels;
        if (c.unblended > 0) {
            EXPECT_GE(s.opaquePixels, c.unblended * all) << c.what;
            if (c.overlapping) {
                EXPECT_GT(s.blendedPixels, 0) << c.what << ": the second sprite blends over the first";
            }
            EXPECT_EQ(at(90, 128)[3], 255) << c.what << ": the clear's alpha";
        } else {
            EXPECT_EQ(s.opaquePixels, 0) << c.what;
        }

    }
    texture->release();
}

// A sprite too small to be cut around what hides it still goes when an opaque quad drawn later
// covers all of it, and stays whole when that covers only part of it.
TEST_F(FillShortcutsRenderTest, ASmallQuadWhollyUnderALaterOpaqueOneIsLeftOut) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.2f, 0.1f, 0.3f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCTexture2D* texture = TranslucentTexture("small under");
    texture->retain();
    const struct {
        const char* what;
        float x, y;
        bool hidden;
    } cases[] = {
        {"wholly under the panel", 140, 140, true},
        {"across the panel's edge", 100, 140, false},
        {"beside the panel", 60, 60, false},
    };
    for (const auto& c : cases) {
        double blended[2] = {0, 0};  // without the sprite, and with it
        for (int withSprite = 0; withSprite < 2; ++withSprite) {
            m_scene->removeAllChildren();
            layer({40, 120, 60, 255}, 100, 100, 80, 80)->setZOrder(1);
            if (withSprite) sprite(texture, c.x, c.y, 0.75f);  // 3 x 3 points
            compare(c.what, 2);
            blended[withSprite] = gl->lastFrameStats().blendedPixels;
        }
        EXPECT_NEAR(blended[1] - blended[0], c.hidden ? 0 : 9, 0.5) << c.what;
    }
    texture->release();
}
