// The launch's order on both sides (platform steps, then the engine application's set-up and
// services) and the window events' mapping onto the lifecycle handlers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <exception>
#include <stdexcept>

#include "App/AppController.h"
#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Scenes/Resolution.h"
#include "Support/FakeServiceClients.h"

namespace {

using engine::InputEvent;
using Log = std::vector<std::string>;

// Writes one entry per service call into a log the test owns, so a whole launch can be compared as
// a single list. The log must outlive this object, which keeps only the pointer. The device class
// and the crystal balance are canned answers: the balance of 500 comes back in the log as "session
// 500" only if the launch passes it on to the analytics session.
class RecordingServices : public app::StartupServices {
public:
    explicit RecordingServices(Log* log, int deviceClass = 3) : m_log(log), m_deviceClass(deviceClass) {}
    void InitVideoRecorder() override { Note("video"); }
    void InitServerConfiguration() override { Note("server configuration"); }
    void InitAnalytics() override { Note("analytics"); }
    void InitEquipmentCatalogue() override { Note("equipment"); }
    void InitShopCatalogue() override { Note("shop"); }
    void LoadSettings() override { Note("settings"); }
    void InitMusic() override { Note("music"); }
    void InitSound() override { Note("sound"); }
    void InitGameProgress() override { Note("progress"); }
    void InitInventory() override { Note("inventory"); }
    void InitCharacterData() override { Note("character"); }
    void CreateAchievements() override { Note("achievements"); }
    void InitCloudController() override { Note("cloud"); }
    void InitLeaderboard() override { Note("leaderboard"); }
    int GetDeviceClass() override { return m_deviceClass; }
    int GetCrystalBalance() override { return 500; }
    void StartAnalyticsSession(int crystals) override { Note("session " + std::to_string(crystals)); }
    void AddAdProviders() override { Note("ad providers"); }
    void ShowMenu(int flags) override { Note("menu " + std::to_string(flags)); }
    // Notes the window size instead of a name of its own, so the entry proves both its place in
    // the order and that the director already has its final size. A 1136x640 frame gives "engine
    // 568x320".
    void StartReplyPump() override {
        // The engine is set up by now.
        engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
        Note("engine " + std::to_string(int(win.width)) + "x" + std::to_string(int(win.height)));
    }

private:
    void Note(const std::string& what) { m_log->push_back(what); }
    Log* m_log;
    int m_deviceClass;
};

// The director, the file utilities and the graphics switches are shared by the whole process, so
// the fixture clears them on both sides of a test; otherwise a launch would leave its scale,
// search paths and switches to the next one.
class AppLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        engine::CCDirector::sharedDirector()->setRenderer(&m_renderer);
        game::GraphicsSwitches::Instance().clear();
    }
    void TearDown() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        // The renderer is a member of the fixture and dies with it, so the director must not keep
        // the pointer.
        engine::CCDirector::sharedDirector()->setRenderer(nullptr);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        game::GraphicsSwitches::Instance().clear();
    }
    // The frame size has to be set before the launch, which works out the window size and picks
    // the art from it. The delegate is gone when this returns, so the tests read the results from
    // the shared objects and from the log.
    void Launch(RecordingServices& services, float frameW, float frameH) {
        engine::CCEGLView::sharedOpenGLView()->setFrameSize(frameW, frameH);
        app::AppDelegate delegate(services);
        EXPECT_TRUE(delegate.applicationDidFinishLaunching());
    }
    engine::NullRenderer m_renderer;
};

TEST_F(AppLaunchTest, EngineFirstThenServicesInTheirOrderThenTheMenu) {
    Log log;
    RecordingServices services(&log);
    Launch(services, 1136, 640);
    // Comparing the whole list makes a missing, repeated or misplaced step fail. Only the video
    // recorder comes before the engine's entry; everything else may count on a director that is
    // set up.
    EXPECT_EQ(log, (Log{"video", "engine 568x320", "server configuration", "analytics", "equipment", "shop",
                        "settings", "music", "sound", "progress", "inventory", "character", "achievements", "cloud",
                        "leaderboard", "session 500", "ad providers", "menu 3"}));
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // The art is 1024 pixels wide for 480 points, about 2.133 pixels a point. The animation scale
    // below agrees with it: 0.3 / (1024 / 480) = 0.140625.
    EXPECT_NEAR(director->getContentScaleFactor(), 1024.0 / 480, 1e-5);
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-9);
    EXPECT_FLOAT_EQ(game::ResolutionFactor, 0.3f);
    EXPECT_FLOAT_EQ(game::AnimationScale(), 0.140625f);
    EXPECT_EQ(engine::CCFileUtils::sharedFileUtils()->getSearchPaths(), std::vector<std::string>{"ipad"});
}

TEST_F(AppLaunchTest, TallFramesTakeTheLargeArt) {
    Log log;
    RecordingServices services(&log);
    // This frame is 4:3, so the window comes out as 480x360 points: 2048 / 480 = 4.267 is smaller
    // than 1536 / 320 = 4.8, and 1536 / 4.267 = 360. For the 1136x640 frame the height gives the
    // smaller ratio, 640 / 320 = 2, hence 568x320.
    Launch(services, 2048, 1536);
    EXPECT_EQ(engine::CCFileUtils::sharedFileUtils()->getSearchPaths(), std::vector<std::string>{"ipadhd"});
    EXPECT_NEAR(engine::CCDirector::sharedDirector()->getContentScaleFactor(), 2048.0 / 480, 1e-5);
    // The same value as with the smaller art, although the content scale has doubled: animations
    // keep their size in points whichever art is loaded.
    EXPECT_FLOAT_EQ(game::AnimationScale(), 0.140625f);
    EXPECT_EQ(log[1], "engine 480x360");
}

TEST_F(AppLaunchTest, GraphicsSwitchesByDeviceClass) {
    using Switches = std::map<int, bool>;
    struct Case {
        int deviceClass;
        Switches expected;
    };
    // Class 2 goes first because its table is the largest. Nothing is cleared between the
    // launches, so an entry it left behind, such as 9, would break the exact comparison with the
    // two-entry tables after it.
    for (const Case& c : {Case{2, Switches{{1, false}, {2, true}, {3, false}, {4, false}, {9, false}, {11, false}}},
                          Case{3, Switches{{2, false}, {3, false}}}, Case{1, Switches{{2, false}, {3, false}}}}) {
        // One launch after another in this process: each sets its own table, whatever the last left.
        Log log;
        RecordingServices services(&log, c.deviceClass);
        Launch(services, 1136, 640);
        EXPECT_EQ(game::GraphicsSwitches::Instance(), c.expected) << c.deviceClass;
        // The weakest devices step the world with half the iterations.
        EXPECT_EQ(game::GameController::IterationCount(), c.deviceClass == 2 ? 4 : 8) << c.deviceClass;
    }
    // The last launch was for class 1, whose table holds only 2 and 3, so 9 really is absent here.
    EXPECT_TRUE(game::GraphicsSwitches::IsOn(9));  // absent counts as on
}

// The engine application's own background and foreground handlers, for an engine layer that
// forwards them (the desktop's window events reach the controller instead).
TEST_F(AppLaunchTest, EngineBackgroundPausesTheDirectorAndMusicUntilTheForeground) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::sharedEngine();
    const std::string track = std::string(QUILL_RESOURCES_DIR) + "/ipad/menu01.mp3";
    audio->playBackgroundMusic(track.c_str(), true);
    // Without this the check for silence after going to the background would also pass when the
    // track never started.
    ASSERT_TRUE(audio->isBackgroundMusicPlaying()) << track;
    Log log;
    RecordingServices services(&log);
    // The delegate is never launched here: its two handlers are called directly and judged by the
    // shared director and audio engine.
    app::AppDelegate delegate(services);
    engine::CCDirector* director = engine::CCDirector::sharedDirector();

    delegate.applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    delegate.applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The audio engine outlives the test, so the track is stopped here and doesn't play on into
    // the next one.
    audio->stopBackgroundMusic();
}

// The platform side, every step recorded; the engine step replays window events.
class RecordingController : public app::AppController {
public:
    RecordingController(Log* log, std::vector<InputEvent> events) : m_log(log), m_events(std::move(events)) {}

protected:
    void InstallCrashHandler() override { Note("crash handler"); }
    void StartAnalyticsAndAds() override { Note("analytics and ads"); }
    void CreateRootViewController() override { Note("root view controller"); }
    void InstallPlatformService() override { Note("platform service"); }
    void InstallSecureStore() override { Note("secure store"); }
    void InstallFacebook() override { Note("facebook"); }
    void ConfigureVideoClient() override { Note("video client"); }
    // Defined further down, after the application class that it replays the events through.
    int StartEngine() override;
    void PauseDirector() override { Note("pause"); }
    void ResumeDirector() override { Note("resume"); }
    void StopAnimation() override { Note("stop animation"); }
    void StartAnimation() override { Note("start animation"); }
    void OnlineWillResignActive() override { Note("online resign"); }
    void OnlineDidBecomeActive() override { Note("online active"); }
    void OnlineWillEnterForeground() override { Note("online foreground"); }
    void SynchronizeAndSave() override { Note("sync and save"); }

private:
    void Note(const std::string& what) { m_log->push_back(what); }
    Log* m_log;
    std::vector<InputEvent> m_events;
};

// Lets the window events go through the engine's own dispatch. They must end up at the
// controller's handlers, so an event that arrives at either of these two engine handlers fails the
// test.
class ReplayApplication : public engine::CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ADD_FAILURE() << "not called on the desktop"; }
    void applicationWillEnterForeground() override { ADD_FAILURE() << "not called on the desktop"; }
};

// Stands in for the engine's main loop: the events are replayed while DidFinishLaunching is still
// running, as they would be in a real run. The mark goes in before each event, so the log shows
// which steps belong to which event, and an event that is ignored leaves a bare mark.
int RecordingController::StartEngine() {
    Note("engine");
    ReplayApplication application;
    for (const InputEvent& event : m_events) {
        Note("-");
        application.handleInputEvent(event);
    }
    // The launch test expects this number back from DidFinishLaunching, which shows that the
    // engine's result is passed through.
    return 7;
}

InputEvent Event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

TEST_F(AppLaunchTest, PlatformStepsRunInOrderBeforeTheEngine) {
    Log log;
    RecordingController controller(&log, {});
    EXPECT_EQ(controller.DidFinishLaunching(), 7);
    EXPECT_EQ(log, (Log{"crash handler", "analytics and ads", "root view controller", "platform service",
                        "secure store", "facebook", "video client", "engine"}));
}

TEST_F(AppLaunchTest, WindowEventsReachTheLifecycleHandlers) {
    struct Case {
        const char* name;
        std::vector<InputEvent::Kind> events;
        Log expected;  // after "engine"; "-" marks each event
    };
    // The cases pin down that the handlers depend on the state the window is in, not just on the
    // event. Minimising an active window pauses first and then stops the animation and saves;
    // after a lost focus the pause has already been done and only the rest follows. Restoring
    // starts the animation before it resumes the director. Focus gained while minimised does
    // nothing, so a hidden window stays paused.
    const std::vector<Case> cases = {
        {"focus lost and back", {InputEvent::FocusLost, InputEvent::FocusGained},
         {"-", "pause", "online resign", "-", "resume", "online active"}},
        {"minimise and restore",
         {InputEvent::Minimized, InputEvent::Restored},
         {"-", "pause", "online resign", "stop animation", "sync and save", "-", "start animation",
          "online foreground", "resume", "online active"}},
        {"minimise after focus lost", {InputEvent::FocusLost, InputEvent::Minimized},
         {"-", "pause", "online resign", "-", "stop animation", "sync and save"}},
        {"focus while minimised", {InputEvent::Minimized, InputEvent::FocusGained},
         {"-", "pause", "online resign", "stop animation", "sync and save", "-"}},
    };
    for (const Case& c : cases) {
        Log log;
        std::vector<InputEvent> events;
        for (InputEvent::Kind kind : c.events) events.push_back(Event(kind));
        RecordingController controller(&log, events);
        controller.DidFinishLaunching();
        // Skips the seven platform steps and "engine", eight entries in all, whose order the test
        // above checks. A step added to the launch has to be counted here too.
        Log afterEngine(log.begin() + 8, log.end());
        EXPECT_EQ(afterEngine, c.expected) << c.name;
    }
}

// Only the crash handler of the launch, for the death test below.
class CrashHandlerOnly : public app::AppController {
public:
    // Makes the protected installation step callable, so the handler can be set up without going
    // through a launch.
    void Install() { InstallCrashHandler(); }

protected:
    void InstallSecureStore() override {}
    int StartEngine() override { return 0; }
};

// An address the application is opened with goes, with the application that opened it, to the
// social-login client's app-switch handler, which answers; of the local notifications only the
// video client's own (marked with its key) reach it, whole.
TEST_F(AppLaunchTest, OpenedAddressesGoToTheSocialLoginAndTheVideoClientGetsItsOwnNotifications) {
    testsupport::ScopedFakeClients clients;
    CrashHandlerOnly controller;
    // Both answers are tried, so a controller that returned a fixed value would fail one of them.
    for (bool handled : {true, false}) {
        clients.facebook.handlesUrls = handled;
        EXPECT_EQ(controller.OpenURL("fb000000000000000://authorize", "org.example.browser"), handled);
    }
    // Both calls are recorded, so the address is handed over even when the client declines it. The
    // assertion also guards the indexing below.
    ASSERT_EQ(clients.facebook.openedUrls.size(), 2u);
    EXPECT_EQ(clients.facebook.openedUrls[0].first, "fb000000000000000://authorize");
    EXPECT_EQ(clients.facebook.openedUrls[0].second, "org.example.browser");

    struct Case {
        const char* what;
        std::string key;  // the video client's marker, empty when it marks none
        std::map<std::string, std::string> userInfo;
        bool handed;
    } cases[] = {
        {"the video client's own", "video_note", {{"video_note", "7"}, {"sound", "on"}}, true},
        {"another's", "video_note", {{"sound", "on"}}, false},
        {"no user information", "video_note", {}, false},
        {"a client that marks none", "", {{"", "7"}}, false},
    };
    for (const Case& c : cases) {
        clients.video.notificationKey = c.key;
        // The fake collects what it is given: without this the first case's notification would
        // still be counted in the second, giving 1 where 0 is expected.
        clients.video.notifications.clear();
        platform::LocalNotification notification;
        notification.userInfo = c.userInfo;
        controller.DidReceiveLocalNotification(notification);
        ASSERT_EQ(clients.video.notifications.size(), c.handed ? 1u : 0u) << c.what;
        if (c.handed) {
            EXPECT_EQ(clients.video.notifications[0].userInfo, c.userInfo) << c.what;
        }
    }

    // The client table is global, so it is saved, emptied for the checks without clients and put
    // back before the fakes' own scope ends.
    platform::ServiceClients saved = platform::Clients();
    platform::Clients() = {};
    EXPECT_FALSE(controller.OpenURL("fb000000000000000://authorize", "org.example.browser")) << "no client";
    // Has no expectation of its own: it passes by returning without a client to hand the
    // notification to.
    controller.DidReceiveLocalNotification(platform::LocalNotification{});
    platform::Clients() = saved;
}

TEST_F(AppLaunchTest, AnUncaughtExceptionIsReportedAsACrash) {
    {
        // The inner block ends the fakes' lifetime before the client table is emptied below.
        testsupport::ScopedFakeClients clients;
        app::AppController::HandleUncaughtException("boom");
        ASSERT_EQ(clients.ads.crashes.size(), 1u);
        EXPECT_EQ(clients.ads.crashes[0].reason, "boom");
        // Analytics gets a fixed id and message, with the reason kept in the exception field; the
        // ads client gets the reason itself.
        ASSERT_EQ(clients.analytics.errors.size(), 1u);
        EXPECT_EQ(clients.analytics.errors[0].id, "Uncaught");
        EXPECT_EQ(clients.analytics.errors[0].message, "Crash!");
        EXPECT_EQ(clients.analytics.errors[0].exception, "boom");
    }
    platform::ServiceClients saved = platform::Clients();
    platform::Clients() = {};
    app::AppController::HandleUncaughtException("nobody listens");  // no clients: still reported, no crash
    platform::Clients() = saved;

    // The installed handler reports what was thrown and then ends the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary again for the child, which goes through this test
    // from the start up to the statement below. The terminate handler is installed only in that
    // child, so the parent keeps its own. The text is matched against what the child writes to
    // stderr.
    EXPECT_DEATH(
        {
            CrashHandlerOnly controller;
            controller.Install();
            try {
                // Thrown and caught here because GoogleTest would itself catch an exception that
                // left the statement and report a failed death test. Calling terminate inside the
                // catch block keeps the exception current, so the handler can still read its
                // message.
                throw std::runtime_error("thrown from a frame");
            } catch (...) {
                std::terminate();  // what an exception that nothing catches comes to
            }
        },
        "uncaught exception: thrown from a frame");
}

}  // namespace
