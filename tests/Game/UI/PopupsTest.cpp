// The message box, the popup countdown, the end-of-tutorial question and the character screen's
// back button, hosted by a running scene on the null renderer with the generated pack's sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Menus/CharacterLayer.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/UI/BasicScene.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

class HostScene : public BasicScene {
public:
    static HostScene* create() {
        auto* scene = new HostScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void OnPopupClosed(int result) override { closed.push_back(result); }
    std::vector<int> closed;
};

class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        TextManager::Instance().SetLanguage(lang::English);
        PopupWindow::ResetBusyForTesting();
        m_scene = HostScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
    }
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
        PopupWindow::ResetBusyForTesting();
    }
    void Step(float dt = 1.f / 60) { engine::CCDirector::sharedDirector()->drawSceneWithDelta(dt); }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Step();
    }
    // Opens the popup and lets its show animation end.
    void OpenShown(PopupWindow* popup) {
        ASSERT_TRUE(PopupWindow::Open(popup));
        StepSeconds(PopupWindow::kShowSeconds + 0.1f);
        ASSERT_FALSE(PopupWindow::IsBusy());
    }

    engine::NullRenderer m_renderer;
    HostScene* m_scene = nullptr;
};

TEST_F(PopupsTest, MessageBoxButtonsEndWithTheirResults) {
    struct Case {
        int type;
        bool accept;
        int expected;
    };
    for (const Case& c : {Case{MessageBox::kTypeAcceptReject, true, 1}, Case{MessageBox::kTypeAcceptReject, false, 2},
                          Case{MessageBox::kTypeAccept, true, 1}}) {
        m_scene->closed.clear();
        MessageBox* box = MessageBox::create("Question?", c.type, 1.0f);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->GetAcceptButton(), nullptr);
        EXPECT_EQ(box->GetRejectButton() != nullptr, c.type == MessageBox::kTypeAcceptReject);
        OpenShown(box);
        (c.accept ? box->GetAcceptButton() : box->GetRejectButton())->activate();
        StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
        EXPECT_EQ(m_scene->closed, std::vector<int>{c.expected}) << c.type << c.accept;
        EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
    }
}

TEST_F(PopupsTest, MessageBoxTakesItsTextFromTheTables) {
    MessageBox* box = MessageBox::createWithTextId(1, 62, MessageBox::kTypeAcceptReject, 1.0f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "Sacrifice {0} Give crystals to the gods for resurrection?");
    EXPECT_EQ(box->GetType(), MessageBox::kTypeAcceptReject);
}

TEST_F(PopupsTest, CountdownClosesWithItsResultAndFirstResultStands) {
    MessageBox* box = MessageBox::create("Revive?", MessageBox::kTypeAcceptReject, 1.0f);
    box->retain();  // looked at after it has gone from the scene
    box->StartCountdown(5.f, 2);
    auto* label = dynamic_cast<engine::CCLabelBMFont*>(box->GetCountdownLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getString()), "5");
    OpenShown(box);  // 0.4 s
    StepSeconds(1.0f);
    EXPECT_EQ(std::string(label->getString()), "4");
    StepSeconds(3.4f);  // 4.8 s
    EXPECT_TRUE(m_scene->closed.empty());
    EXPECT_FALSE(box->IsClosing());
    StepSeconds(0.3f);
    EXPECT_TRUE(box->IsClosing());
    box->GetAcceptButton()->activate();  // too late: the countdown's result stands
    StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
    EXPECT_EQ(m_scene->closed, std::vector<int>{2});
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
}

TEST_F(PopupsTest, CountdownStopsWhenAButtonAnswers) {
    MessageBox* box = MessageBox::create("Revive?", MessageBox::kTypeAcceptReject, 1.0f);
    box->StartCountdown(5.f, 2);
    OpenShown(box);
    box->GetAcceptButton()->activate();
    StepSeconds(6.f);
    EXPECT_EQ(m_scene->closed, std::vector<int>{1});
}

TEST_F(PopupsTest, EndOfTutorialChoices) {
    for (bool swipes : {true, false}) {
        m_scene->closed.clear();
        EndTutorialPopup* popup = EndTutorialPopup::create();
        ASSERT_NE(popup, nullptr);
        OpenShown(popup);
        (swipes ? popup->GetSwipesButton() : popup->GetButtonsButton())->activate();
        StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
        EXPECT_EQ(m_scene->closed, std::vector<int>{swipes ? 1 : 2});
    }
}

TEST_F(PopupsTest, CharacterScreenBackButtonIsIgnoredWhileSomethingSlides) {
    CharacterLayer* layer = CharacterLayer::create();
    ASSERT_NE(layer, nullptr);
    int backs = 0;
    layer->SetBackCallback([&backs] { ++backs; });
    PopupWindow::SetBusy(true);
    layer->OnBack(nullptr);
    EXPECT_EQ(backs, 0);
    PopupWindow::SetBusy(false);
    layer->OnBack(nullptr);
    EXPECT_EQ(backs, 1);
    layer->Refresh();
    EXPECT_EQ(layer->GetRefreshCount(), 1);
}

}  // namespace
