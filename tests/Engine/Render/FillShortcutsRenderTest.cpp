// The renderer's fill shortcuts change no pixel: one scene of every case, drawn with them and
// without, compared byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Nodes/CCLayer.h"
#include "Engine/Sprites/CCSprite.h"
#include "RenderFixture.h"

namespace {

class FillShortcutsRenderTest : public gltest::RenderTest {
protected:
    void TearDown() override {
        gltest::Shared().renderer->setFillShortcuts(true);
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
    // Draws the frame without the shortcuts and with them; returns the clears the second took.
    unsigned compare(const char* what) {
        engine::GLRenderer* gl = gltest::Shared().renderer;
        gl->setFillShortcuts(false);
        frame();
        EXPECT_EQ(gl->lastFrameStats().clears, 0u);
        std::vector<uint8_t> plain = m_pixels;
        gl->setFillShortcuts(true);
        frame();
        EXPECT_TRUE(plain == m_pixels) << what << ": the shortcuts changed the picture";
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
    auto* t = new engine::CCTexture2D();
    t->initWithRGBA(rgba.data(), 4, 4, true, engine::kCCTexture2DPixelFormat_RGBA8888);
    t->setKey(key);
    t->autorelease();
    return t;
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
