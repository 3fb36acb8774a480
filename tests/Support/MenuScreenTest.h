#pragma once
// The set-up of the tests that put menu screens on stage: English texts and the catalogues, a
// fresh director on a 960 x 640 frame of a null renderer, files from the pack's ipad folder with the
// interface sheet's frames, and no popup left busy; all of it given back after the test.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Render/NullRenderer.h"
#include "Engine/engine.h"
#include "Game/UI/PopupWindow.h"
#include "Support/Catalogues.h"
#include "Support/ScreenSetUp.h"

namespace testsupport {

class MenuScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::LoadCatalogues(); }
    void SetUp() override {
        StartDirector(&m_renderer, 960, 640);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        game::PopupWindow::ResetBusyForTesting();
    }
    void TearDown() override {
        StopDirector();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        game::PopupWindow::ResetBusyForTesting();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60);
    }

    engine::NullRenderer m_renderer;
};

}  // namespace testsupport
