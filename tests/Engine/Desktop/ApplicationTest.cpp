/*
 * Runs the application headless and checks its exit codes, its screenshots and the order of its
 * callbacks. A test sets the run options, hands them to a small two-colour app and calls run(),
 * which launches it, plays any input script and shuts down. The app, its input layer and the
 * lifecycle listener append to one log, so comparing it checks order as well as content. The
 * director outlives a run but is left ended, so tests that draw several times reset it in between.
 * Signals are tried in forked children, since they may end the process.
 */
#include "Engine/Desktop/CCApplication.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "Engine/Director/CCDirector.h"
#include "Engine/Director/CCEGLView.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/Input/CCTouch.h"
#include "Engine/Base/CCSet.h"
#include "Engine/Nodes/CCLayer.h"
#include "Engine/Nodes/CCScene.h"
#include "Engine/Scheduler/CCScheduler.h"
#include "Engine/Textures/Image.h"
#include "Support/TempDir.h"

namespace {

using engine::InputEvent;

// Records what reaches the game: lifecycle callbacks, touches (design points) and back keys.
std::vector<std::string> g_log;

class InputLayer : public engine::CCLayer {
public:
    static InputLayer* create() {
        auto* l = new InputLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // The two switches come after the base init has succeeded. Without them the layer would get
    // neither the touches nor the back key that its callbacks log.
    bool init() override {
        if (!engine::CCLayer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void ccTouchesBegan(engine::CCSet* touches, engine::CCEvent*) override { note("began", touches); }
    void ccTouchesMoved(engine::CCSet* touches, engine::CCEvent*) override { note("moved", touches); }
    void ccTouchesEnded(engine::CCSet* touches, engine::CCEvent*) override { note("ended", touches); }
    void ccTouchesCancelled(engine::CCSet* touches, engine::CCEvent*) override { note("cancelled", touches); }
    void keyBackClicked() override { g_log.push_back("back"); }

private:
    // Logs a line such as "began 0 10,14": what happened, the touch id and the place in points
    // with y up, cut to whole numbers. One touch is taken from the set, which is enough because
    // the scripts here use a single finger.
    void note(const char* what, engine::CCSet* touches) {
        auto* t = static_cast<engine::CCTouch*>(touches->anyObject());
        engine::CCPoint p = t->getLocation();
        g_log.push_back(std::string(what) + " " + std::to_string(t->getID()) + " " + std::to_string(int(p.x)) +
                        "," + std::to_string(int(p.y)));
    }
};

class Listener : public engine::CCApplicationLifecycle {
public:
    void applicationWillResignActive() override { g_log.push_back("resign"); }
    void applicationDidBecomeActive() override { g_log.push_back("active"); }
    void applicationDidEnterBackground() override { g_log.push_back("background"); }
    void applicationWillEnterForeground() override { g_log.push_back("foreground"); }
    void applicationWillTerminate() override { g_log.push_back("terminate"); }
};

class TestApp : public engine::CCApplication {
public:
    bool launch = true;
    bool veiled = false;  // a translucent white layer over the halves
    // With launch false it declines before the view or the director is set up, but logs first so
    // that the attempt still shows. Children are drawn in the order they are added, so the veil
    // follows the halves in order to blend over them.
    bool applicationDidFinishLaunching() override {
        g_log.push_back("launched");
        if (!launch) return false;
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        // 256x128 pixels show 128x64 points: two pixels per point.
        view->setDesignResolutionSize(128, 64, engine::kResolutionNoBorder);
        auto* director = engine::CCDirector::sharedDirector();
        director->setOpenGLView(view);
        auto* scene = engine::CCScene::create();
        // Left half red, right half blue (points).
        auto* left = engine::CCLayerColor::create(engine::ccColor4B{255, 0, 0, 255}, 64, 64);
        auto* right = engine::CCLayerColor::create(engine::ccColor4B{0, 0, 255, 255}, 64, 64);
        right->setPosition(engine::CCPoint(64, 0));
        scene->addChild(left);
        scene->addChild(right);
        if (veiled) scene->addChild(engine::CCLayerColor::create(engine::ccColor4B{255, 255, 255, 128}, 128, 64));
        scene->addChild(InputLayer::create());
        director->runWithScene(scene);
        return true;
    }
    // Background and foreground are expected from the listener alone. If the run called the app
    // object too, these entries would appear in the log and break the comparisons.
    void applicationDidEnterBackground() override { g_log.push_back("delegate background"); }
    void applicationWillEnterForeground() override { g_log.push_back("delegate foreground"); }
};

class ApplicationTest : public ::testing::Test {
protected:
    // The log and the director outlive a test, so both start afresh here. The 256x128 window has
    // the same 2:1 shape as the 128x64 design size, so the no-border policy crops nothing.
    void SetUp() override {
        g_log.clear();
        engine::CCDirector::sharedDirector()->resetForTesting();
        engine::CCApplication::setLifecycleListener(&m_listener);
        m_options.headless = true;
        m_options.windowWidth = 256;
        m_options.windowHeight = 128;
    }
    // The listener is a member of the fixture, so the application must drop its pointer before the
    // fixture is destroyed.
    void TearDown() override { engine::CCApplication::setLifecycleListener(nullptr); }

    Listener m_listener;
    engine::DesktopRunOptions m_options;
    testsupport::TempDir m_dir;
};

}  // namespace

TEST_F(ApplicationTest, HeadlessRunDrawsTheSceneAndWritesTheScreenshot) {
    TestApp app;
    m_options.frames = 3;
    m_options.screenshot = m_dir.file("shot.png");
    app.setRunOptions(m_options);
    ASSERT_EQ(app.run(), 0) << app.lastError();
    EXPECT_TRUE(engine::CCDirector::sharedDirector()->isEnded()) << "the run ended the director";

    engine::Image img;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(m_options.screenshot, img, &error)) << error;
    ASSERT_EQ(img.width, 256);
    ASSERT_EQ(img.height, 128);
    // Rows are 256 pixels of four bytes: px(10, 10) starts at byte (10 * 256 + 10) * 4 = 10280.
    auto px = [&](int x, int y) {  // y from the top, as in the file
        const uint8_t* p = &img.rgba[(size_t(y) * 256 + size_t(x)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(px(10, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(px(250, 120), (std::array<int, 3>{0, 0, 255}));
    // Columns 127 and 128 are the last red and the first blue one, as the halves meet at point 64
    // and a point is two pixels wide. A shifted or blurred edge would show here.
    EXPECT_EQ(px(127, 64), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(px(128, 64), (std::array<int, 3>{0, 0, 255}));
    // Shutdown order: background before terminate; the delegate's own methods are not called.
    EXPECT_EQ(g_log, (std::vector<std::string>{"launched", "resign", "background", "terminate"}));
}

TEST_F(ApplicationTest, AScriptThatQuitsBeforeTheLastFrameGetsTheLastDrawnFrameAsItsScreenshot) {
    // Quitting in frame 5 leaves drawn frames to save, while quitting in frame 1 ends the run
    // before anything is drawn. The good script goes first, so quit.png already exists in the
    // second pass, which therefore checks the exit code and the message, not the file.
    for (const char* script : {"5 quit\n", "1 quit\n"}) {
        ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("quit.txt"), script));
        engine::CCDirector::sharedDirector()->resetForTesting();
        TestApp app;
        m_options.frames = 50;
        m_options.screenshot = m_dir.file("quit.png");
        m_options.inputScript = m_dir.file("quit.txt");
        app.setRunOptions(m_options);
        if (std::string(script) == "1 quit\n") {
            EXPECT_EQ(app.run(), 1) << "a quit before the first frame leaves nothing to show";
            EXPECT_NE(app.lastError().find("no frame was drawn"), std::string::npos) << app.lastError();
            continue;
        }
        ASSERT_EQ(app.run(), 0) << app.lastError();
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::LoadImageFile(m_options.screenshot, img, &error)) << error;
        EXPECT_EQ(img.rgba[0], 255) << "the scene's red half";
    }
}

TEST_F(ApplicationTest, TheScreenshotIsOpaqueAsTheWindowShowsIt) {
    // Blending a translucent layer leaves the frame's own alpha below 1, which no window shows: a
    // picture that kept it would come out partly transparent.
    TestApp app;
    app.veiled = true;
    m_options.frames = 3;
    m_options.screenshot = m_dir.file("veiled.png");
    app.setRunOptions(m_options);
    ASSERT_EQ(app.run(), 0) << app.lastError();
    engine::Image img;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(m_options.screenshot, img, &error)) << error;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255) << "pixel " << i / 4;
    EXPECT_EQ(img.rgba[0], 255);
    // White at alpha 128 adds 255 * 128 / 255 = 128 to green, while red stays at 255 because both
    // layers are full in it. The margin of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(img.rgba[1], 128, 2) << "red under half of white";
}

// Asks for a picture of the frame from inside the frame loop, as a test driving the game does.
class PictureAsker : public engine::CCObject {
public:
    explicit PictureAsker(std::string path) : m_path(std::move(path)) {}
    void update(float) override {
        // The scheduler calls update() once a frame, so the request comes in the second frame,
        // with the run under way and more frames to follow.
        if (++m_frame == 2) answer = engine::CCApplication::sharedApplication()->captureNextFrame(m_path);
    }
    bool answer = false;

private:
    std::string m_path;
    int m_frame = 0;
};

TEST_F(ApplicationTest, APictureAskedForDuringTheRunIsOfThatFrameAndNeedsTheGlRenderer) {
    for (const bool nullRenderer : {false, true}) {
        engine::CCDirector::sharedDirector()->resetForTesting();
        // Each pass has its own file name, so the picture from the GL pass can't be taken for one
        // made by the null renderer.
        const std::string path = m_dir.file(nullRenderer ? "null.png" : "asked.png");
        TestApp app;
        m_options.frames = 4;
        m_options.nullRenderer = nullRenderer;
        app.setRunOptions(m_options);
        PictureAsker asker(path);
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&asker, 0, false);
        ASSERT_EQ(app.run(), 0) << app.lastError();
        // The asker lives on the stack of this pass, so the scheduler must let go of it before the
        // pass ends.
        engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&asker);
        engine::Image img;
        std::string error;
        if (nullRenderer) {
            EXPECT_FALSE(asker.answer) << "nothing to picture without GL";
            EXPECT_FALSE(engine::LoadImageFile(path, img, &error));
            continue;
        }
        EXPECT_TRUE(asker.answer);
        ASSERT_TRUE(engine::LoadImageFile(path, img, &error)) << error;
        EXPECT_EQ(img.width, 256);
        EXPECT_EQ(img.rgba[0], 255) << "the scene's red half";
    }
}

TEST_F(ApplicationTest, ScriptedInputReachesTheGameAsTouchesKeysAndLifecycle) {
    // A line gives the frame, the event and its arguments, and the two events of frame 2 arrive in
    // file order. The touch put down in frame 5 is never lifted, so losing the focus has to cancel
    // it. The run stops at frame 10, so the last back must not reach the log.
    ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("input.txt"),
                                            "2 down 0 20 100     # pixels, y down\n"
                                            "2 move 0 40 100\n"
                                            "3 up 0 40 100\n"
                                            "4 back\n"
                                            "5 down 0 10 10\n"
                                            "6 focus-lost        # cancels the touch that is down\n"
                                            "7 focus-gained\n"
                                            "8 minimize\n"
                                            "9 restore\n"
                                            "10 quit\n"
                                            "11 back\n"));
    TestApp app;
    m_options.frames = 50;
    m_options.inputScript = m_dir.file("input.txt");
    app.setRunOptions(m_options);
    ASSERT_EQ(app.run(), 0) << app.lastError();
    // Pixels are halved and y is turned over: (20, 100) gives 20 / 2 = 10 and (128 - 100) / 2 =
    // 14. Losing the focus only resigns, while minimizing also enters the background. The last
    // three entries come from quit.
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "launched", "began 0 10,14", "moved 0 20,14", "ended 0 20,14", "back", "began 0 5,59",
                         "cancelled 0 5,59", "resign", "active", "resign", "background", "foreground", "active",
                         "resign", "background", "terminate"}));
}

// The window lives for the process; each run still gets the size it asks for, with its touches
// read in that window's pixels, and the window made again for it sends the game nothing.
TEST_F(ApplicationTest, EachRunGetsTheWindowSizeItAsksForAndItsTouchesInThosePixels) {
    // The sizes grow, shrink and return to the first, so a window kept from an earlier pass would
    // show as a wrong picture size or a wrong touch. All have the scene's 2:1 shape.
    const std::pair<int, int> sizes[] = {{256, 128}, {512, 256}, {384, 192}, {256, 128}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        g_log.clear();
        engine::CCDirector::sharedDirector()->resetForTesting();
        // A quarter of the window from the right and from the top: (96, 48) in the scene's points.
        const std::string at = std::to_string(width * 3 / 4) + " " + std::to_string(height / 4);
        // For 384x192 the script taps pixel (288, 48). At three pixels per point that is x = 96
        // and y = (192 - 48) / 3 = 48, the same point as for the other sizes, so one expected log
        // serves them all.
        ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("tap.txt"), "2 down 0 " + at + "\n3 up 0 " + at + "\n"));
        TestApp app;
        m_options.windowWidth = width;
        m_options.windowHeight = height;
        m_options.frames = 5;
        m_options.inputScript = m_dir.file("tap.txt");
        m_options.screenshot = m_dir.file("sized.png");
        app.setRunOptions(m_options);
        ASSERT_EQ(app.run(), 0) << app.lastError();
        EXPECT_EQ(g_log, (std::vector<std::string>{"launched", "began 0 96,48", "ended 0 96,48", "resign", "background",
                                                   "terminate"}));
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::LoadImageFile(m_options.screenshot, img, &error)) << error;
        EXPECT_EQ(img.width, width);
        EXPECT_EQ(img.height, height);
        if (img.width != width || img.height != height) continue;
        const uint8_t* last = &img.rgba[img.rgba.size() - 4];  // the bottom right pixel: the blue half
        EXPECT_EQ((std::array<int, 3>{last[0], last[1], last[2]}), (std::array<int, 3>{0, 0, 255}));
    }
}

TEST_F(ApplicationTest, DeclinedLaunchRunsNoFrameAndBadOptionsAreReported) {
    TestApp app;
    app.launch = false;
    m_options.frames = 5;
    app.setRunOptions(m_options);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(g_log.front(), "launched");

    struct Case {
        std::string script;
        std::string screenshot;
        int frames;
        bool nullRenderer;
        const char* message;
    } cases[] = {
        {"", "x.png", -1, false, "--screenshot needs --frames"},
        {"", "x.png", 3, true, "screenshots need the GL renderer"},
        {"1 jump\n", "", 3, false, "line 1: unknown event"},
    };
    // Each case must be refused with code 2 and a message in lastError(). The options are copied
    // afresh from the fixture's, so none carries over from the case before; an empty string leaves
    // out the screenshot or the script.
    for (const auto& c : cases) {
        TestApp bad;
        engine::DesktopRunOptions o = m_options;
        o.screenshot = c.screenshot.empty() ? "" : m_dir.file(c.screenshot);
        o.frames = c.frames;
        o.nullRenderer = c.nullRenderer;
        if (!c.script.empty()) {
            ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("bad.txt"), c.script));
            o.inputScript = m_dir.file("bad.txt");
        }
        bad.setRunOptions(o);
        EXPECT_EQ(bad.run(), 2) << c.message;
        EXPECT_NE(bad.lastError().find(c.message), std::string::npos) << bad.lastError();
    }
}

namespace {

// Raises SIGTERM (`times` times) in the third frame.
class SignalRaiser : public engine::CCObject {
public:
    explicit SignalRaiser(int times) : m_times(times) {}
    void update(float) override {
        // The signals are raised back to back inside one update, so the second arrives before the
        // frame loop can react to the first.
        if (++m_frame != 3) return;
        for (int i = 0; i < m_times; ++i) ::raise(SIGTERM);
    }

private:
    int m_times;
    int m_frame = 0;
};

// A launch that tells the test it has started, then waits on a pipe nobody writes to.
class BlockedLaunchApp : public TestApp {
public:
    BlockedLaunchApp(std::string ready, std::string never) : m_ready(std::move(ready)), m_never(std::move(never)) {}
    bool applicationDidFinishLaunching() override {
        // Opening a FIFO for writing waits until someone opens it for reading, so this meets the
        // test's own open() of the same path. The byte then tells the test that the launch is
        // under way.
        const int ready = ::open(m_ready.c_str(), O_WRONLY);
        if (ready >= 0) {
            (void)::write(ready, "x", 1);
            ::close(ready);
        }
        const int never = ::open(m_never.c_str(), O_RDONLY);  // blocks: no writer ever comes
        if (never >= 0) ::close(never);
        return TestApp::applicationDidFinishLaunching();
    }

private:
    std::string m_ready, m_never;
};

// Waits up to a minute for the child; a child still running then is killed and reported as -1.
int WaitForChild(pid_t child) {
    // 600 tries of 100 ms make a minute. WNOHANG makes waitpid() return 0 while the child still
    // runs, so the loop can give up instead of hanging.
    for (int i = 0; i < 600; ++i) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        ::usleep(100 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The wait macros read -1 neither as an exit nor as death by a signal, so a child that timed
    // out fails the checks below.
    return -1;
}

}  // namespace

// A termination signal ends the run wherever it is: in the frames it quits as closing the window
// does (background, then terminate, exit 0); a second one, or one while the launch is stuck, ends
// the process at once.
TEST_F(ApplicationTest, TerminationSignalsEndTheRunWhereverItIs) {
    for (int times : {1, 2}) {
        // The child inherits the cleared log and the fresh director, and its changes stay in its
        // own copy. That is why no reset is needed between the passes, and why the log has to be
        // compared in the child.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TestApp app;
            m_options.nullRenderer = true;
            app.setRunOptions(m_options);
            SignalRaiser raiser(times);
            engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&raiser, 0, false);
            // The result travels back as the exit code, with 3 for a wrong code or log. Leaving by
            // _exit() keeps the child from returning into the test runner and going through the
            // fixture's teardown, which belongs to the parent.
            const int code = app.run();
            const bool quitAsClosed =
                g_log == std::vector<std::string>{"launched", "resign", "background", "terminate"};
            ::_exit(code == 0 && quitAsClosed ? 0 : 3);
        }
        const int status = WaitForChild(child);
        if (times == 1) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "one signal quits cleanly: " << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "a second one ends it: " << status;
        }
    }

    const std::string ready = m_dir.file("ready"), never = m_dir.file("never");
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(never.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BlockedLaunchApp app(ready, never);
        m_options.nullRenderer = true;
        app.setRunOptions(m_options);
        ::_exit(app.run() == 0 ? 0 : 3);
    }
    // Waits for the launch to open the other end. Once the byte is read, the child is inside its
    // launch callback, so the signal can't arrive before run() has begun.
    const int fd = ::open(ready.c_str(), O_RDONLY);
    char c = 0;
    ASSERT_EQ(::read(fd, &c, 1), 1);
    ::close(fd);
    ::kill(child, SIGTERM);
    const int status = WaitForChild(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "a stuck launch ends at once: " << status;
}
