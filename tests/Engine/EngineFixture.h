#pragma once
// Shared set-up for engine tests: a 480 x 320 design area on a 960 x 640 frame, the null renderer,
// and a director reset before and after each test so tests never see each other's scenes.
#include <gtest/gtest.h>

#include "Engine/engine.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector* d = engine::CCDirector::sharedDirector();
        d->resetForTesting();
        d->setRenderer(&m_renderer);
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(480, 320, engine::kResolutionNoBorder);
        d->setOpenGLView(view);
    }
    void TearDown() override {
        engine::CCDirector* d = engine::CCDirector::sharedDirector();
        d->resetForTesting();
        d->setRenderer(nullptr);
    }
    engine::CCDirector* director() { return engine::CCDirector::sharedDirector(); }
    // One frame of `dt` seconds.
    void step(float dt = 1.f / 60) { director()->drawSceneWithDelta(dt); }

    engine::NullRenderer m_renderer;
};

}  // namespace enginetest
