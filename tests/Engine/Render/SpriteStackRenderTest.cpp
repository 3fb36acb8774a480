// Sprites stacked on one place draw the picture they draw one by one, filling the place once when
// the renderer composes them, as they are in each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Engine/Nodes/CCLayer.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/SpriteStack.h"
#include "RenderFixture.h"

namespace {

// A 128 x 64 premultiplied sheet of two 64 x 64 frames: a warm glow that never fades to nothing
// (as the glows laid over a whole screen), and a cool one that does, with an opaque bar.
engine::CCTexture2D* GlowSheet(const char* key,
                               engine::CCTexture2DPixelFormat format = engine::kCCTexture2DPixelFormat_RGBA8888,
                               bool cool = false) {
    constexpr int w = 128, h = 64;
    std::vector<uint8_t> rgba(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool warm = (x < 64) != cool;
            const float dx = (float(x % 64) + 0.5f - 32) / 32, dy = (float(y) + 0.5f - 32) / 32;
            const float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            const int a = warm ? int(20 + 90 * (1 - d)) : int(160 * (1 - d));
            uint8_t* p = &rgba[size_t(y * w + x) * 4];
            if (!warm && x % 64 >= 40 && x % 64 < 43 && y >= 10 && y < 50) {  // a hard bar: shows any shift
                p[0] = p[1] = p[2] = p[3] = 255;
                continue;
            }
            p[0] = uint8_t(a * (warm ? 1.f : 0.4f));
            p[1] = uint8_t(a * 0.8f);
            p[2] = uint8_t(a * (warm ? 0.5f : 1.f));
            p[3] = uint8_t(a);
        }
    auto* t = new engine::CCTexture2D();
    t->initWithRGBA(rgba.data(), w, h, true, format);
    t->setKey(key);
    t->autorelease();
    return t;
}

// Composed texels are rounded to 8 bits before they are laid over the frame, and the composed
// texture is sampled between them: a channel may move by a few levels. A layer half a texel off,
// or the layers in the wrong order, move it by 5 to 70.
constexpr int kLevels = 4;

class SpriteStackRenderTest : public gltest::RenderTest {
protected:
    void TearDown() override {
        gltest::Shared().renderer->setFillShortcuts(true);
        gltest::Shared().renderer->setFlatColourParts(true);
        gltest::Shared().renderer->setFlatColourPartsInEveryFrame(false);
        RenderTest::TearDown();
    }
    engine::CCSprite* layer(engine::SpriteStack* stack, engine::CCTexture2D* sheet, float frameX, float x, float y,
                            float scale) {
        auto* s = engine::CCSprite::createWithTexture(sheet, engine::CCRect(frameX, 0, 64, 64));
        s->setPosition(engine::CCPoint(x, y));
        s->setScale(scale);
        stack->addChild(s);
        return s;
    }
    // The frame drawn layer by layer (the shortcuts off), then as the renderer likes: the largest
    // change of a channel, and both frames' fill.
    int compare(engine::RenderStats& plain, engine::RenderStats& drawn) {
        engine::GLRenderer* gl = gltest::Shared().renderer;
        gl->setFillShortcuts(false);
        frame();
        plain = gl->lastFrameStats();
        const std::vector<uint8_t> before = m_pixels;
        gl->setFillShortcuts(true);
        frame();
        drawn = gl->lastFrameStats();
        int largest = before.size() == m_pixels.size() ? 0 : 256;
        for (std::size_t i = 0; largest < 256 && i < before.size(); ++i)
            largest = std::max(largest, std::abs(int(before[i]) - int(m_pixels[i])));
        return largest;
    }
};

TEST_F(SpriteStackRenderTest, StackedSpritesDrawThePictureOfTheirLayersAndFillTheirPlaceOnce) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.3f, 0.5f, 0.7f, 1});
    // The stacks' own fill and calls: their parts over the clear colour would draw opaque over it.
    gltest::Shared().renderer->setFlatColourParts(false);
    engine::CCTexture2D* sheet = GlowSheet("stack glows");
    engine::CCTexture2D* other = GlowSheet("stack glows, another sheet");
    sheet->retain();  // outlive each case's sprites
    other->retain();
    enum Over { kNothing, kASpriteOfTheSheet, kAnOpaqueBand };
    struct Case {
        const char* what;
        float secondFrameX, secondScale;  // the second layer's frame and scale
        bool flipped, otherSheet;
        float x, y, scale;
        Over over;  // drawn after the stack, across it
        bool once;  // composed: the place filled once, not once a layer
    };
    const Case cases[] = {
        {"two glows over the screen", 64, 5, false, false, 128, 140, 5, kNothing, true},
        {"one of them flipped", 64, 5, true, false, 128, 140, 5, kNothing, true},
        {"one glow over itself", 0, 5, false, false, 128, 140, 5, kNothing, true},
        {"layers of two sheets", 64, 5, false, true, 128, 140, 5, kNothing, true},
        {"a big stack mostly off the screen", 64, 12, false, false, -100, 300, 12, kNothing, true},
        {"a sprite of their sheet over them", 64, 5, false, false, 128, 140, 5, kASpriteOfTheSheet, true},
        {"an opaque band over part of them", 64, 5, false, false, 128, 140, 5, kAnOpaqueBand, true},
        {"layers apart from each other", 64, 4.5f, false, false, 128, 140, 5, kNothing, false},
        {"a stack too small to be worth composing", 64, 0.5f, false, false, 128, 140, 0.5f, kNothing, false},
    };
    const double screen = double(gltest::kSize) * gltest::kSize;
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        engine::SpriteStack* stack = engine::SpriteStack::create();
        m_scene->addChild(stack);
        layer(stack, sheet, 0, c.x, c.y, c.scale)->setOpacity(200);
        engine::CCSprite* second = layer(stack, c.otherSheet ? other : sheet, c.secondFrameX, c.x, c.y, c.secondScale);
        second->setOpacity(90);
        second->setColor(engine::ccc3(255, 200, 120));
        second->setFlipX(c.flipped);
        if (c.over == kASpriteOfTheSheet) {
            auto* s = engine::CCSprite::createWithTexture(sheet, engine::CCRect(64, 0, 64, 64));
            s->setPosition(engine::CCPoint(150, 120));
            s->setScale(1.5f);
            m_scene->addChild(s);
        } else if (c.over == kAnOpaqueBand) {
            // Cuts the stack's quad: the parts left must sample the layers where the whole did.
            auto* band = engine::CCLayerColor::create(engine::ccColor4B{40, 30, 20, 255}, 256, 60);
            band->setPosition(engine::CCPoint(0, 100));
            m_scene->addChild(band);
        }
        engine::RenderStats plain, drawn;
        EXPECT_LE(compare(plain, drawn), kLevels) << c.what << ": the picture changed";
        // One draw call draws both layers, composed or not.
        if (c.over == kNothing) {
            EXPECT_EQ(drawn.drawCalls, 1u) << c.what;
        }
        if (c.once) {
            // A screen of the layers' two, at least, is not filled.
            EXPECT_LE(drawn.blendedPixels, plain.blendedPixels - screen + 1) << c.what;
        } else {
            EXPECT_GT(drawn.blendedPixels, 0.75 * plain.blendedPixels) << c.what << ": composed";
        }
    }
    sheet->release();
    other->release();
}

// The composed texture follows its layers: a fade of one, or a move that shows texels not composed
// before, is drawn in the next frame, and the place is still filled once.
TEST_F(SpriteStackRenderTest, AStackDrawsItsLayersAsTheyAreInEachFrame) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.3f, 0.5f, 0.7f, 1});
    engine::SpriteStack* stack = engine::SpriteStack::create();
    m_scene->addChild(stack);
    engine::CCTexture2D* sheet = GlowSheet("stack fading");
    layer(stack, sheet, 0, 128, 128, 12);
    engine::CCSprite* pulse = layer(stack, sheet, 64, 128, 128, 12);
    const double screen = double(gltest::kSize) * gltest::kSize;
    struct Step {
        GLubyte opacity;
        float x;  // the stack's place
    };
    for (const Step step : {Step{255, 0}, Step{120, 0}, Step{20, 0}, Step{20, -300}, Step{200, -300}}) {
        pulse->setOpacity(step.opacity);
        stack->setPosition(engine::CCPoint(step.x, 0));
        engine::RenderStats plain, drawn;
        EXPECT_LE(compare(plain, drawn), kLevels) << "opacity " << int(step.opacity) << " at " << step.x;
        EXPECT_LE(drawn.blendedPixels, screen + 1) << "opacity " << int(step.opacity) << " at " << step.x;
    }
}

// A stack over flat colours (a band and the clear colour) draws its parts there opaque, from its
// composed texels laid over each colour, as the stack is in each frame: frame after frame, as a
// pulsing stack is drawn, so that its composed textures are taken again in turn.
TEST_F(SpriteStackRenderTest, AStackOverFlatColoursDrawsItsPartsThereOpaqueAsItIsInEachFrame) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.3f, 0.5f, 0.7f, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    gl->setFlatColourPartsInEveryFrame(true);
    auto* band = engine::CCLayerColor::create(engine::ccColor4B{90, 140, 200, 255}, 256, 100);
    m_scene->addChild(band);
    engine::SpriteStack* stack = engine::SpriteStack::create();
    m_scene->addChild(stack);
    engine::CCTexture2D* sheet = GlowSheet("stack over flat colours");
    layer(stack, sheet, 0, 128, 128, 4);
    engine::CCSprite* pulse = layer(stack, sheet, 64, 128, 128, 4);
    const GLubyte pulses[] = {255, 120, 20, 200, 60, 255, 140, 10};
    const double screen = double(gltest::kSize) * gltest::kSize;
    std::vector<std::vector<uint8_t>> drawn;
    for (const GLubyte opacity : pulses) {
        pulse->setOpacity(opacity);
        frame();
        drawn.push_back(m_pixels);
        EXPECT_LE(gl->lastFrameStats().blendedPixels, 0.1 * screen) << "opacity " << int(opacity) << ": not cut";
    }
    gl->setFillShortcuts(false);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        pulse->setOpacity(pulses[i]);
        frame();
        int largest = drawn[i].size() == m_pixels.size() ? 0 : 256;
        for (std::size_t p = 0; largest < 256 && p < m_pixels.size(); ++p)
            largest = std::max(largest, std::abs(int(drawn[i][p]) - int(m_pixels[p])));
        // The stack's rounding, and a level more for its texels laid over a colour.
        EXPECT_LE(largest, kLevels + 1) << "frame " << i << ", opacity " << int(pulses[i]);
    }
}

// A sheet whose texels the renderer has not measured, or that no framebuffer reads back (a
// luminance sheet), is drawn layer by layer, and stacks of other sheets are still composed
// afterwards.
TEST_F(SpriteStackRenderTest, AStackOfASheetNotReadBackIsDrawnLayerByLayerAndLeavesOtherStacksComposed) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0.3f, 0.5f, 0.7f, 1});
    const double screen = double(gltest::kSize) * gltest::kSize;
    struct Case {
        engine::CCTexture2DPixelFormat format;
        bool composed;
    };
    for (const Case c : {Case{engine::kCCTexture2DPixelFormat_AI88, false},
                         Case{engine::kCCTexture2DPixelFormat_I8, false},
                         Case{engine::kCCTexture2DPixelFormat_RGBA8888, true}}) {
        engine::SpriteStack* stack = engine::SpriteStack::create();
        m_scene->addChild(stack);
        engine::CCTexture2D* sheet = GlowSheet(c.composed ? "read back" : "not read back", c.format);
        layer(stack, sheet, 0, 128, 128, 12);
        layer(stack, sheet, 64, 128, 128, 12);
        engine::RenderStats plain, drawn;
        EXPECT_LE(compare(plain, drawn), kLevels) << "format " << int(c.format);
        if (c.composed) {
            EXPECT_LE(drawn.blendedPixels, screen + 1) << "the stack was drawn layer by layer";
        }
        m_scene->removeChild(stack, true);
    }
}

}  // namespace
