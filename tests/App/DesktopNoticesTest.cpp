// The phone's services that show screens of their own have desktop stand-ins that answer in a
// short message box in the player's language: more games, a login with no account configured,
// and the game centre's views. What the services do otherwise shows nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "App/DesktopFacebook.h"
#include "App/DesktopNotice.h"
#include "App/GameCenterManager.h"
#include "App/RootViewController.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/engine.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Platform/Desktop/LocalFacebookClient.h"
#include "Support/FakeServiceClients.h"
#include "Support/ScreenSetUp.h"
#include "Support/TempDir.h"

namespace {

using testsupport::ScopedFakeClients;

// An otherwise plain scene for the message boxes to open on; Notice asks it for its current popup.
class HostScene : public game::BasicScene {
public:
    // The new scene is handed to the autorelease pool, so the caller does not own it. SetUp gives
    // it to the director at once, which keeps it alive while m_scene stays a plain pointer.
    static HostScene* create() {
        auto* scene = new HostScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

class DesktopNoticesTest : public ::testing::Test {
protected:
    // The order matters: the director runs before anything is loaded, the search path is set
    // before ui.plist is looked up, and the scene is running before the first frame is stepped.
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        // German differs from the English that TearDown restores, so a notice with fixed English
        // wording would not match the expected text.
        game::TextManager::Instance().SetLanguage(game::lang::German);
        game::PopupWindow::ResetBusyForTesting();
        m_scene = HostScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
        // The root view controller is shared by the whole process, so it is reset here and again
        // in TearDown to keep requests from leaking between tests.
        app::RootViewController::SharedInstance().Reset();
    }
    // Puts back the process-wide state the tests touch: language, sprite frames, search paths, the
    // popup's busy flag and the pending login.
    void TearDown() override {
        app::RootViewController::SharedInstance().Reset();
        game::TextManager::Instance().SetLanguage(game::lang::English);
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
        game::PopupWindow::ResetBusyForTesting();
        game::FacebookLoginPending() = false;
    }
    static void Step() { engine::CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60); }
    // The text of the message box that opened, empty when none did; the box is closed again.
    std::string Notice() {
        // Answers from the fake clients are queued, so they are delivered before looking for a
        // box.
        ScopedFakeClients::RunUntilIdle();
        for (int frame = 0; frame < 30; ++frame) Step();  // the box comes in
        // The cast gives null both when no popup is open and when the popup is of another kind;
        // either way the notice reads as empty.
        auto* box = dynamic_cast<game::MessageBox*>(m_scene->GetCurrentPopup());
        const std::string text = box != nullptr ? box->GetText() : "";
        // Closing the box keeps it from being read again as the next case's notice. The text was
        // copied first, so it does not depend on the box living on.
        if (box != nullptr) box->Close(1);
        Step();
        return text;
    }
    static std::string Text(int id) { return game::TextManager::Instance().Text(1, id); }

    engine::NullRenderer m_renderer;
    HostScene* m_scene = nullptr;
    ScopedFakeClients m_clients;
    testsupport::TempDir m_dir;
};

TEST_F(DesktopNoticesTest, EachStandInSaysWhatTheDesktopDoesInstead) {
    const std::string folder = m_dir.path().string() + "/";
    platform::LocalFacebookClient noAccount(folder + "facebook_account.json", folder + "facebook_session.json");
    app::DesktopFacebook facebook(noAccount);
    app::GameCenterManager gameCentre(m_clients.gameKit);  // its views cannot be created
    std::string loginNotice = Text(app::kNoticeNoAccount);
    // The 8 is the length of {folder}, braces included. If the text lacked the placeholder, find
    // would return npos and replace would throw, failing the test.
    loginNotice.replace(loginNotice.find("{folder}"), 8, folder);

    struct Case {
        const char* name;
        std::function<void()> act;
        // Worked out when the table is built, before any action runs; an empty string means that
        // no box may open.
        std::string expected;
    };
    const Case cases[] = {
        {"more games find nothing",
         [&] {
             // The request just sent is the last one the fake recorded, so its id is the one to
             // fail.
             app::RootViewController::SharedInstance().SendRequest("more_games");
             m_clients.promotion.Fail(m_clients.promotion.requests.back().id);
         },
         Text(app::kNoticeNoMoreGames)},
        {"login without an account",
         [&] {
             // Set by hand in place of the menu, so that the check after the loop can show the
             // login notice clearing it.
             game::FacebookLoginPending() = true;
             facebook.Login();
         },
         loginNotice},
        {"the game centre's achievements", [&] { gameCentre.ShowAchievements(); }, Text(app::kNoticeNoGameCentreViews)},
        {"the game centre's leaderboards", [&] { gameCentre.ShowLeaderboards(); }, Text(app::kNoticeNoGameCentreViews)},
        // A promotion that ends otherwise is the scheduler's business: nothing is said.
        {"another placement finds nothing",
         [&] {
             // Fails in the same way as more_games; only the placement differs, and that alone
             // decides that no box opens.
             app::RootViewController::SharedInstance().SendRequest("main_menu");
             m_clients.promotion.Fail(m_clients.promotion.requests.back().id);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(Notice(), c.expected);
    }
    // Comparing with Text alone would also pass if both sides were empty; finding a word in it
    // shows that the text exists.
    EXPECT_NE(Text(app::kNoticeNoMoreGames).find("Desktop"), std::string::npos) << "in the player's language";
    EXPECT_FALSE(game::FacebookLoginPending()) << "the menu's waiting ends with the notice";
    EXPECT_FALSE(facebook.IsOpen());

    // With the account in place, the login goes ahead and says nothing.
    std::ofstream(folder + "facebook_account.json") << R"({"id":"1001","username":"ann"})";
    // The temporary stream above is destroyed at the end of its statement, so the account file is
    // complete before this client is made.
    platform::LocalFacebookClient withAccount(folder + "facebook_account.json", folder + "facebook_session.json");
    app::DesktopFacebook loggingIn(withAccount);
    loggingIn.Login();
    EXPECT_EQ(Notice(), "");
    // Asked after Notice, which has run the queued work a login may be waiting for.
    EXPECT_TRUE(loggingIn.IsOpen());
}

}  // namespace
