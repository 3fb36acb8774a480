#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, WinAndVisibleSizeUnderNoBorder) {
    struct Case {
        float frameW, frameH, designW, designH;
        CCSize visible;
        CCPoint origin;
        float scale;
    };
    const Case cases[] = {
        // Fitted design sizes: visible size equals the design size exactly.
        {1136, 640, 568, 320, CCSize(568, 320), ccp(0, 0), 2.f},
        {1024, 768, 480, 360, CCSize(480, 360), ccp(0, 0), 768.f / 360.f},
        {960, 640, 480, 320, CCSize(480, 320), ccp(0, 0), 2.f},
        // Not fitted: the wider frame crops the design area at top and bottom.
        {1136, 640, 480, 320, CCSize(480, 640 / (1136.f / 480.f)), ccp(0, (320 - 640 / (1136.f / 480.f)) / 2), 1136.f / 480.f},
    };
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (const Case& c : cases) {
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(c.designW, c.designH, kResolutionNoBorder);
        CCSize visible = director()->getVisibleSize();
        EXPECT_FLOAT_EQ(visible.width, c.visible.width) << c.frameW << "x" << c.frameH;
        EXPECT_FLOAT_EQ(visible.height, c.visible.height) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-4);
        EXPECT_EQ(director()->getWinSize(), CCSize(c.designW, c.designH));
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
    }
    // A fresh view has no design size yet.
    CCEGLView fresh;
    EXPECT_EQ(fresh.getVisibleSize(), CCSizeZero);
    EXPECT_EQ(fresh.getVisibleOrigin(), CCPointZero);
}

TEST_F(DirectorTest, SceneSwitchTakesEffectAfterTheTickBeforeTheDraw) {
    CCScene* first = CCScene::create();
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());

    CCScene* second = CCScene::create();
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);  // until the next frame
    first->retain();
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->retainCount(), 1u);  // the director and the stack let go
    first->release();
    EXPECT_EQ(director()->getScenesStackCount(), 1u);

    CCScene* pushed = CCScene::create();
    director()->pushScene(pushed);
    step();
    EXPECT_EQ(director()->getScenesStackCount(), 2u);
    EXPECT_FALSE(second->isRunning());
    director()->popScene();
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
}

TEST_F(DirectorTest, ReplaceWithEmptyStackRunsTheScene) {
    CCScene* scene = CCScene::create();
    director()->replaceScene(scene);
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
}
