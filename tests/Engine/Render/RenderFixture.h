#pragma once
// Drives the director on the shared offscreen context: 256 x 256 pixels showing 256 x 256 points.
#include <gtest/gtest.h>

#include "Engine/Director/CCDirector.h"
#include "Engine/Director/CCEGLView.h"
#include "Engine/Nodes/CCScene.h"
#include "Engine/Textures/CCTexture2D.h"
#include "GLTestSupport.h"

namespace gltest {

using Px = std::array<int, 4>;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GL& gl = Shared();
        ASSERT_TRUE(gl.renderer) << gl.error;
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->resetForTesting();
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        view->setFrameSize(kSize, kSize);
        view->setDesignResolutionSize(kSize, kSize, engine::kResolutionNoBorder);
        director->setOpenGLView(view);
        director->setContentScaleFactor(1);
        director->setRenderer(gl.renderer);
        m_scene = engine::CCScene::create();
        director->runWithScene(m_scene);
        director->drawSceneWithDelta(0);  // the scene enters at its first frame
    }
    void TearDown() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        engine::CCDirector::sharedDirector()->setRenderer(nullptr);
    }

    // Draws one frame (after a tick of dt) and reads it back; returns the draw calls it took.
    unsigned frame(float dt = 0) {
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->resetNumberOfDraws();
        director->drawSceneWithDelta(dt);
        unsigned draws = director->getNumberOfDraws();
        Shared().context->readPixels(m_pixels);
        return draws;
    }
    Px at(int x, int y) const { return Pixel(m_pixels, x, y); }

    // A 4x4 texture in quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
    static engine::CCTexture2D* QuadrantTexture(const char* key) {
        std::vector<uint8_t> rgba(4 * 4 * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = &rgba[size_t(y * 4 + x) * 4];
                bool top = y < 2, left = x < 2;
                uint8_t c[4] = {0, 0, 0, 255};
                if (top && left) c[0] = 255;
                if (top && !left) c[1] = 255;
                if (!top && left) c[2] = 255;
                if (!top && !left) c[0] = c[1] = c[2] = 255;
                std::copy(c, c + 4, p);
            }
        auto* t = new engine::CCTexture2D();
        t->initWithRGBA(rgba.data(), 4, 4, true, engine::kCCTexture2DPixelFormat_RGBA8888);
        t->setAliasTexParameters();
        t->setKey(key);
        t->autorelease();
        return t;
    }

    engine::CCScene* m_scene = nullptr;
    std::vector<uint8_t> m_pixels;
};

}  // namespace gltest
