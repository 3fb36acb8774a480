/*
 * Drives the shared director frame by frame and checks when scenes change, which callbacks they
 * get and what is released. A scene handed to the director waits for the next frame, so the tests
 * call step() or mainLoop() before they look at the result. Recording scenes push "name:event"
 * strings through a file-wide pointer into the running fixture's vector, which the tests compare
 * with the expected order. Steps of 0.125 s divide the fade times evenly, so exact frame counts
 * and opacities can be stated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

class DirectorTest : public EngineTest {};

// No-border scaling takes the larger of the two frame-to-design ratios, so the design area covers
// the frame and the surplus is cropped. For a 1136 x 640 frame and a 480 x 320 design the ratios
// are 2.367 and 2: the visible height is 640 / 2.367, about 270.4, and the origin moves up by half
// of the missing 49.6, about 24.8.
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
    // Without this reference the replaced scene could be freed inside step(), and the checks on it
    // below would read freed memory.
    first->retain();
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->retainCount(), 1u);  // the director and the stack let go
    first->release();
    // Replacing swaps the top of the stack, so the count stays 1; the push below adds an entry and
    // keeps second underneath, stopped but alive for the pop.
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

// Replacing normally swaps the top of the stack; with nothing there the scene has to be added, so
// the count goes from 0 to 1.
TEST_F(DirectorTest, ReplaceWithEmptyStackRunsTheScene) {
    CCScene* scene = CCScene::create();
    director()->replaceScene(scene);
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
}

namespace {

// Null outside a TransitionTest, in which case log() drops the event. The vector belongs to the
// fixture and is not owned here.
std::vector<std::string>* g_sceneEvents = nullptr;

// The enter, exit and cleanup overrides log before they call the base class, so the log shows the
// order in which callbacks begin. The base calls must stay: they do the engine's own work of
// entering and leaving.
class RecordingScene : public CCScene {
public:
    static RecordingScene* create(const std::string& name) { return enginetest::CreateNamed<RecordingScene>(name); }
    void onEnter() override {
        log("enter");
        CCScene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log("finish");
        CCScene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log("exitstart");
        CCScene::onExitTransitionDidStart();
    }
    void onExit() override {
        log("exit");
        CCScene::onExit();
    }
    void cleanup() override {
        log("cleanup");
        CCScene::cleanup();
    }
    void update(float) override { ++m_updates; }
    void log(const char* what) {
        if (g_sceneEvents) g_sceneEvents->push_back(m_name + ":" + what);
    }
    std::string m_name;
    int m_updates = 0;
};

class Cancellable : public CCLayer {
public:
    int cancels = 0;
    int backs = 0;
    void ccTouchesCancelled(CCSet*, CCEvent*) override { ++cancels; }
    void keyBackClicked() override { ++backs; }
};

}  // namespace

class TransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_sceneEvents = &m_events;
    }
    void TearDown() override {
        // Cleared first, so scenes that leave while the director shuts down add nothing to the
        // log.
        g_sceneEvents = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> m_events;
};

// Follows a 0.5 s fade in steps of 0.125 s: frame 0 starts it, frame 1 is the actions' zero-time
// step, frames 2 and 3 fade in, 4 and 5 fade out, and frame 6 hands over to the shop.
TEST_F(TransitionTest, PushAndPopThroughAFadeFrameByFrame) {
    RecordingScene* level = RecordingScene::create("level");
    level->scheduleUpdate();
    auto* layer = new Cancellable();
    layer->init();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    level->addChild(layer);
    // addChild() holds its own reference, so the one from new is given up here and the layer lives
    // as long as the level keeps it.
    layer->release();
    director()->runWithScene(level);
    step(0.125f);
    m_events.clear();

    int ids[1] = {0};
    float xs[1] = {10}, ys[1] = {10};
    CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, ids, xs, ys);  // a finger is down

    RecordingScene* shop = RecordingScene::create("shop");
    shop->scheduleUpdate();
    director()->pushScene(CCTransitionFade::create(0.5f, shop));
    EXPECT_EQ(director()->getRunningScene(), level);
    step(0.125f);  // frame 0: the transition starts
    CCScene* running = director()->getRunningScene();
    ASSERT_TRUE(running && running->isTransition());
    // The start brings the old scene's first exit call and the new scene's entry; level:exit and
    // shop:finish wait for the switch.
    EXPECT_EQ(m_events, (std::vector<std::string>{"level:exitstart", "shop:enter"}));
    EXPECT_EQ(layer->cancels, 1);  // the down touch was cancelled before dispatch went off
    EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(director()->getScenesStackCount(), 2u);
    EXPECT_FALSE(shop->isVisible());

    EXPECT_FALSE(director()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked));  // dropped
    EXPECT_EQ(layer->backs, 0);

    auto* fade = static_cast<CCLayerColor*>(running->getChildByTag(CCTransitionFade::kSceneFadeTag));
    ASSERT_NE(fade, nullptr);
    // One step is half of a 0.25 s phase: 255 x 0.5 = 127.5, cut to 127. The first value is 0
    // because an action's first step counts no time.
    const GLubyte opacity[] = {0, 127, 255, 127, 0};  // frames 1-5: in for 0.25 s, out for 0.25 s
    for (int frame = 1; frame <= 5; ++frame) {
        m_events.clear();
        step(0.125f);
        EXPECT_EQ(fade->getOpacity(), opacity[frame - 1]) << "frame " << frame;
        EXPECT_EQ(director()->getRunningScene(), running) << "frame " << frame;
        EXPECT_TRUE(m_events.empty()) << "frame " << frame;
        if (frame == 3) {
            EXPECT_TRUE(shop->isVisible());
            EXPECT_FALSE(level->isVisible());
        }
    }
    // Read before the switch frame: its tick comes before the scene change, so both scenes get one
    // more update even though the level exits in that frame.
    int levelUpdates = level->m_updates, shopUpdates = shop->m_updates;
    step(0.125f);  // frame 6: one frame after the fade, the shop takes over
    EXPECT_EQ(director()->getRunningScene(), shop);
    EXPECT_EQ(m_events, (std::vector<std::string>{"level:exit", "shop:finish"}));  // pushed over: no cleanup
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(director()->getScenesStackCount(), 2u);
    // The fade hid the level at its midpoint; it must be visible again, or popping back to it
    // would show nothing.
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(shop->m_updates, shopUpdates + 1);  // both scenes updated during the transition
    EXPECT_EQ(level->m_updates, levelUpdates + 1);

    // Back down through a fade: the shop exits and is cleaned up, the level comes back.
    m_events.clear();
    // The scene below the top becomes the in-scene of a new fade. The shop leaves the stack and so
    // is cleaned up, unlike the level when it was merely covered.
    director()->popSceneWithTransition(0.5f);
    step(0.125f);
    EXPECT_TRUE(director()->getRunningScene()->isTransition());
    EXPECT_EQ(m_events, (std::vector<std::string>{"shop:exitstart", "level:enter"}));
    m_events.clear();
    for (int frame = 1; frame <= 6; ++frame) step(0.125f);
    EXPECT_EQ(director()->getRunningScene(), level);
    // The transition's exit runs first (out-scene exit, in-scene finish), then its cleanup.
    EXPECT_EQ(m_events, (std::vector<std::string>{"shop:exit", "level:finish", "shop:cleanup"}));
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
    EXPECT_TRUE(director()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(TransitionTest, ReplaceThroughAFadeCleansTheOldSceneAndIsTimeScaled) {
    RecordingScene* menu = RecordingScene::create("menu");
    director()->runWithScene(menu);
    step();
    m_events.clear();
    // Each 0.125 s step moves the fade on by 0.0625 s, and 0.5 / 0.0625 = 8.
    director()->getScheduler()->setTimeScale(0.5f);  // 0.5 s of fade takes 1 s of frames
    RecordingScene* level = RecordingScene::create("level");
    director()->replaceScene(CCTransitionFade::create(0.5f, level));
    step(0.125f);
    int frames = 0;
    while (director()->getRunningScene() != level && frames < 100) {
        step(0.125f);
        ++frames;
    }
    EXPECT_EQ(frames, 10);  // the zero step, 8 frames of scaled time, and the switch frame
    EXPECT_EQ(m_events, (std::vector<std::string>{"menu:exitstart", "level:enter", "menu:exit", "level:finish",
                                                  "menu:cleanup"}));
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
}

// From the fade's midpoint to the switch a frame later, only the in-scene is drawn: the frame
// between the fade's end and the switch must not show the old scene again.
TEST_F(TransitionTest, TheFrameBetweenTheFadeAndTheSwitchShowsOnlyTheInScene) {
    RecordingScene* loader = RecordingScene::create("loader");
    loader->retain();  // looked at after the switch lets go of it
    director()->runWithScene(loader);
    step();
    RecordingScene* menu = RecordingScene::create("menu");
    director()->replaceScene(CCTransitionFade::create(0.5f, menu));
    // Set at the first frame that shows the menu and then kept, so the visibility checks cover
    // that frame and those after it up to the switch.
    bool midpoint = false;
    for (int frame = 0; frame < 20 && director()->getRunningScene() != menu; ++frame) {
        step(0.125f);
        if (director()->getRunningScene() == menu) break;  // switched: the old scene is gone
        midpoint = midpoint || menu->isVisible();
        if (midpoint) {
            EXPECT_TRUE(menu->isVisible()) << "frame " << frame;
            EXPECT_FALSE(loader->isVisible()) << "frame " << frame;
        }
    }
    // Without this the test would pass even if the checks inside the loop never ran.
    EXPECT_TRUE(midpoint);
    EXPECT_EQ(director()->getRunningScene(), menu);
    loader->release();
}

TEST_F(DirectorTest, PauseStopAndEnd) {
    struct Counting : CCScene {
        int updates = 0;
        float lastDt = -1;
        void update(float dt) override {
            ++updates;
            lastDt = dt;
        }
    };
    // Not autoreleased: the reference from new stays with the test and is one of the two released
    // at the end.
    auto* scene = new Counting();
    scene->init();
    scene->scheduleUpdate();
    // With the fixed step on, a tick gets 1/60 s whatever the real clock says, which makes lastDt
    // predictable.
    director()->setFixedStep(true);
    director()->runWithScene(scene);
    director()->mainLoop();  // the scene enters after this frame's tick
    EXPECT_EQ(scene->updates, 0);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(scene->lastDt, 1.f / 60);

    unsigned frames = director()->getTotalFrames();
    director()->pause();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.25);
    int updates = scene->updates;
    director()->mainLoop();
    EXPECT_EQ(scene->updates, updates);  // no tick, but the frame is drawn
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
    director()->resume();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    director()->mainLoop();
    // The first tick after a pause has zero length even in fixed-step mode, so the scene does not
    // jump ahead by the time spent paused.
    EXPECT_EQ(scene->lastDt, 0.f);

    // Stopping goes further than pausing: mainLoop() does not even count a frame.
    director()->stopAnimation();
    frames = director()->getTotalFrames();
    director()->mainLoop();
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
    EXPECT_EQ(scene->lastDt, 0.f);

    scene->retain();
    director()->end();
    // end() only makes a request; the shutdown happens in the next mainLoop().
    EXPECT_FALSE(director()->isEnded());
    director()->mainLoop();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(director()->getScheduler()->hasUpdate(scene));  // cleaned up
    EXPECT_EQ(director()->getScenesStackCount(), 0u);
    EXPECT_EQ(scene->retainCount(), 2u);  // mine and the construction reference
    scene->release();
    scene->release();
    director()->setFixedStep(false);
}

// With no scene to fade from, an empty one serves as the out-scene; it logs nothing, so the events
// are those of first alone. The 0.25 s fade needs five steps, within the cap of 8: the start, the
// zero-time step, two of 0.125 s and the switch.
TEST_F(TransitionTest, AFadeWithNothingRunningStartsFromAnEmptyScene) {
    RecordingScene* first = RecordingScene::create("first");
    director()->replaceScene(CCTransitionFade::create(0.25f, first));
    for (int frame = 0; frame < 8 && director()->getRunningScene() != first; ++frame) step(0.125f);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(m_events, (std::vector<std::string>{"first:enter", "first:finish"}));
    EXPECT_EQ(director()->getScenesStackCount(), 1u);
}

TEST_F(DirectorTest, AnEndHookAskedForAgainUnderItsKeyRunsOnceAtEachEnd) {
    // A cache asks for its purge each time it is filled: one purge per end, at every end.
    static int purges = 0;
    static int others = 0;
    // The hooks stay registered after this test, so they count in statics and not in locals. The
    // counts are set to zero here in case the test runs more than once in a process.
    purges = others = 0;
    for (int i = 0; i < 3; ++i) CCDirector::addEndHook("director test cache", [] { ++purges; });
    CCDirector::addEndHook("director test other cache", [] { ++others; });

    auto* scene = CCScene::create();
    director()->runWithScene(scene);
    director()->mainLoop();
    director()->end();
    director()->mainLoop();
    EXPECT_EQ(purges, 1);
    EXPECT_EQ(others, 1);

    director()->resetForTesting();
    director()->runWithScene(CCScene::create());
    director()->mainLoop();
    // Read after the reset, so the checks below hold whatever the reset itself did to the count.
    const int purgesBefore = purges;
    CCDirector::addEndHook("director test cache", [] { purges += 100; });  // already given: not added
    director()->end();
    director()->mainLoop();
    EXPECT_EQ(purges, purgesBefore + 1);
    EXPECT_EQ(others, purgesBefore + 1);
}

// A transition that goes before its in-scene takes over (the game ends, or another scene replaces
// it mid-fade) takes the in-scene off the stage too: left entered, its layers would stay with the
// touch and keypad dispatchers after it is freed.
TEST_F(TransitionTest, AnInSceneLeavesTheStageWithATransitionThatGoesBeforeItsEnd) {
    for (const bool byEnd : {true, false}) {
        SCOPED_TRACE(byEnd ? "the director ends" : "another scene replaces the fade");
        director()->resetForTesting();
        RecordingScene* menu = RecordingScene::create("menu");
        director()->runWithScene(menu);
        step();
        RecordingScene* level = RecordingScene::create("level");
        level->retain();
        auto* layer = new Cancellable();
        layer->init();
        layer->setKeypadEnabled(true);
        level->addChild(layer);
        layer->release();
        director()->replaceScene(CCTransitionFade::create(0.5f, level));
        step(0.125f);
        // The first step starts the transition and enters the level; this one is the fade's
        // zero-time step, so the fade is cut off near its start.
        step(0.125f);
        ASSERT_TRUE(level->isRunning());
        m_events.clear();
        if (byEnd) {
            director()->end();
            director()->mainLoop();
        } else {
            director()->replaceScene(RecordingScene::create("other"));
            step();
        }
        EXPECT_FALSE(level->isRunning());
        // Exit and cleanup must come exactly once and finish not at all, because the level never
        // took over. Single events are counted because the other scenes' entries differ between
        // the two ways of breaking off.
        EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "level:exit"), 1);
        EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "level:finish"), 0);
        EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "level:cleanup"), 1);
        EXPECT_FALSE(director()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked));
        EXPECT_EQ(layer->backs, 0);
        level->release();
    }
}
