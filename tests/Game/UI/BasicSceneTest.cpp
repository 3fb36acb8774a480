#include "Game/UI/BasicScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/engine.h"
#include "Game/UI/KeypadLayer.h"
#include "Game/UI/PopupWindow.h"
#include "Support/ScreenSetUp.h"

namespace {

class RecordingScene : public game::BasicScene {
public:
    static RecordingScene* create() {
        auto* scene = new RecordingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void OnPopupShown(game::PopupWindow* popup) override { shown.push_back(popup); }
    void OnPopupClosed(int result) override { closed.push_back(result); }
    void OnBackKey() override {
        ++backKeys;
        ClosePopup();
    }
    void update(float dt) override { ++updates; }
    std::vector<game::PopupWindow*> shown;
    std::vector<int> closed;
    int backKeys = 0;
    int updates = 0;
};

class BasicSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        game::PopupWindow::ResetBusyForTesting();
        m_scene = RecordingScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
    }
    void TearDown() override {
        testsupport::StopDirector();
        game::PopupWindow::ResetBusyForTesting();
    }
    void Step(float dt = 1.f / 60) { engine::CCDirector::sharedDirector()->drawSceneWithDelta(dt); }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Step();
    }

    engine::NullRenderer m_renderer;
    RecordingScene* m_scene = nullptr;
};

TEST_F(BasicSceneTest, UpdateRunsOnlyWhileOnStage) {
    int before = m_scene->updates;
    Step();
    EXPECT_EQ(m_scene->updates, before + 1);
    m_scene->retain();
    engine::CCDirector::sharedDirector()->replaceScene(engine::CCScene::create());
    Step();
    int after = m_scene->updates;
    Step();
    EXPECT_EQ(m_scene->updates, after);
    m_scene->release();
}

TEST_F(BasicSceneTest, PopupIsHostedAboveTheSceneAndItsResultComesBack) {
    game::PopupWindow* popup = game::PopupWindow::create();
    ASSERT_TRUE(game::PopupWindow::Open(popup));
    EXPECT_EQ(popup->getParent(), m_scene);
    EXPECT_EQ(popup->getZOrder(), game::BasicScene::kPopupZ);
    EXPECT_EQ(m_scene->GetCurrentPopup(), popup);
    ASSERT_EQ(m_scene->shown.size(), 1u);

    // While the show animation runs, no other popup is accepted.
    EXPECT_TRUE(game::PopupWindow::IsBusy());
    EXPECT_FALSE(game::PopupWindow::Open(game::PopupWindow::create()));
    StepSeconds(0.4f);
    EXPECT_FALSE(game::PopupWindow::IsBusy());

    popup->CloseWithResult(1, 0);
    EXPECT_TRUE(game::PopupWindow::IsBusy());
    EXPECT_TRUE(m_scene->closed.empty());
    StepSeconds(0.4f);
    EXPECT_EQ(m_scene->closed, std::vector<int>{1});
    EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
    EXPECT_FALSE(game::PopupWindow::IsBusy());
}

TEST_F(BasicSceneTest, BackKeyClosesAnOpenPopupFirst) {
    EXPECT_TRUE(m_scene->ClosePopup());  // none open: nothing done

    game::PopupWindow* popup = game::PopupWindow::create();
    ASSERT_TRUE(game::PopupWindow::Open(popup));
    StepSeconds(0.4f);
    engine::CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(engine::kTypeBackClicked);
    EXPECT_EQ(m_scene->backKeys, 1);
    EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
    StepSeconds(0.4f);
    // Closed without a button: the scene still hears of it.
    EXPECT_EQ(m_scene->closed, std::vector<int>{0});
    // Only the keypad layer is left.
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
}

TEST_F(BasicSceneTest, OnlyTheRunningScenesLayerTakesTheBackKeyOncePerPress) {
    auto back = [] {
        engine::CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(engine::kTypeBackClicked);
    };
    ASSERT_NE(m_scene->GetKeypadLayer(), nullptr);
    EXPECT_EQ(m_scene->GetKeypadLayer()->getParent(), m_scene);
    back();
    EXPECT_EQ(m_scene->backKeys, 1);

    // A scene pushed over it takes the key while it runs; popped, the first has it again.
    RecordingScene* over = RecordingScene::create();
    over->retain();  // popped, the director lets it go
    engine::CCDirector::sharedDirector()->pushScene(over);
    Step();
    back();
    back();
    EXPECT_EQ(over->backKeys, 2);
    EXPECT_EQ(m_scene->backKeys, 1);
    engine::CCDirector::sharedDirector()->popScene();
    Step();
    back();
    EXPECT_EQ(m_scene->backKeys, 2);
    EXPECT_EQ(over->backKeys, 2);
    over->release();
}

TEST_F(BasicSceneTest, OpenIsRefusedWhenTheRunningSceneHostsNoPopups) {
    engine::CCDirector::sharedDirector()->replaceScene(engine::CCScene::create());
    Step();
    EXPECT_FALSE(game::PopupWindow::Open(game::PopupWindow::create()));
}

TEST_F(BasicSceneTest, ASceneFreedWithoutLeavingTheStageHearsNoMoreBackKeys) {
    // A scene entered through a transition that is torn down before its end (the level left while
    // the next one fades in) is freed with the transition, never having left the stage: its keypad
    // layer must not stay with the keypad dispatcher, handing the key to the freed scene.
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    engine::CCKeypadDispatcher* keypad = director->getKeypadDispatcher();
    RecordingScene* next = RecordingScene::create();
    director->replaceScene(engine::CCTransitionFade::create(1.f, next));
    Step();
    Step();
    game::KeypadLayer* layer = next->GetKeypadLayer();
    ASSERT_TRUE(keypad->isRegistered(layer)) << "the entering scene hears the key";
    director->resetForTesting();  // the transition torn down, the scenes let go of
    EXPECT_FALSE(keypad->isRegistered(layer));
    keypad->dispatchKeypadMSG(engine::kTypeBackClicked);  // reaches nothing freed
}

}  // namespace
