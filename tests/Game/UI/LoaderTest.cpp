/*
 * Runs a loader against a fake loadable, one fixed-length frame at a time, and checks in which
 * frame its effects show. A test hands a loadable to the loader's create and then draws frames
 * through the director; the loader asks for the step count, calls the steps in rising order and
 * ends with the hand-over. The loadable writes down what it was called with, stamped with a frame
 * counter it shares with the fixture, so timing is checked by comparing frame numbers. Objects
 * looked at after the director may have dropped them are retained first and released at the end.
 */
#include "Game/UI/Loader.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "Engine/engine.h"
#include "Game/UI/ILoadable.h"
#include "Game/Scenes/Resolution.h"
#include "Game/UI/ProgressBar.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"

namespace {

// Raised before the frame is drawn, so a callback made during the n-th frame records n.
int g_frame = 0;

// Scene and loadable in one object, so at the hand-over it can put itself on stage.
class TestLoadable : public engine::CCScene, public game::ILoadable {
public:
    // The result is autoreleased: a test that reads it after the loader has let go must hold its
    // own reference.
    static TestLoadable* create(int steps) {
        auto* scene = new TestLoadable();
        scene->init();
        scene->autorelease();
        scene->m_steps = steps;
        return scene;
    }
    // Runs inside the loader's create, before any frame is drawn, which is why the loading scene
    // can be checked right after create.
    int GetStepCount() override {
        if (namesItself) game::Loader::SetLoadingScene(this);
        return m_steps;
    }
    void LoadStep(int step) override {
        // Read during the step, because the hand-over clears the loading scene and a later look
        // would find null.
        loadingSceneAtStep.push_back(game::Loader::GetLoadingScene());
        steps.push_back(step);
        stepFrames.push_back(g_frame);
    }
    void OnLoaded() override {
        loadedFrame = g_frame;
        // The switch takes effect in the next drawn frame, so a test steps once more before it
        // looks at the running scene.
        engine::CCDirector::sharedDirector()->replaceScene(this);
    }
    // Forwards to the engine's reference count, so holds taken through the interface and holds
    // taken by a test add up in one counter.
    void Retain() override { retain(); }
    void Release() override { release(); }

    std::vector<int> steps;
    std::vector<int> stepFrames;
    // Negative until the hand-over; the waiting loops use that as their condition.
    int loadedFrame = -1;
    // Must be set before the loader is created, since the step count is asked for there.
    bool namesItself = false;
    std::vector<engine::CCScene*> loadingSceneAtStep;  // as a level or the menu scene does when its steps are counted

private:
    int m_steps = 0;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        engine::CCDirector::sharedDirector()->setContentScaleFactor(1024.f / 480);
        testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        g_frame = 0;
    }
    // The scale factor belongs to the shared director and would otherwise carry over into later
    // tests of the same program.
    void TearDown() override {
        testsupport::StopDirector();
        engine::CCDirector::sharedDirector()->setContentScaleFactor(1);
    }
    // The fixed delta lets the tests turn frame counts into seconds by dividing by 60.
    void Step() {
        ++g_frame;
        engine::CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60);
    }
    // The limit is an absolute frame number, not a number of frames to run, hence the g_frame + n
    // at most calls. Reaching it ends the loop silently, so the caller has to check the outcome
    // itself.
    void RunUntilLoaded(TestLoadable* loadable, int limit) {
        while (loadable->loadedFrame < 0 && g_frame < limit) Step();
    }

    engine::NullRenderer m_renderer;
};

TEST_F(LoaderTest, StepsOnePerDrawnFrameUnderTheProgressBarThenHandsOver) {
    TestLoadable* loadable = TestLoadable::create(3);
    loadable->retain();
    game::Loader* loader = game::Loader::create(0, loadable);
    ASSERT_NE(loader, nullptr);
    loader->retain();
    EXPECT_NE(loader->GetSplashRoot(), nullptr);  // no logo: the splash at once
    ASSERT_NE(loader->GetProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(loader->GetProgressBar()->maximum, 3);

    std::vector<float> barAfterStep;
    size_t seen = 0;
    while (loadable->loadedFrame < 0 && g_frame < 100) {
        Step();
        // Samples the bar in the very frame a step ran. With a maximum of 3 the samples are 33.3,
        // 66.7 and 100 percent, so the bar already counts the step just done.
        if (loadable->steps.size() > seen) {
            seen = loadable->steps.size();
            barAfterStep.push_back(loader->GetProgressBar()->GetProgressTimer()->getPercentage());
        }
    }
    EXPECT_EQ(loadable->steps, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(barAfterStep.size(), 3u);
    EXPECT_NEAR(barAfterStep[0], 100.f / 3, 1e-3);
    EXPECT_NEAR(barAfterStep[1], 200.f / 3, 1e-3);
    EXPECT_FLOAT_EQ(barAfterStep[2], 100.f);
    // Ten skipped updates first, then one step per frame, and the hand-over one update later.
    ASSERT_EQ(loadable->stepFrames.size(), 3u);
    EXPECT_GT(loadable->stepFrames[0], game::Loader::kSkippedFrames);
    EXPECT_EQ(loadable->stepFrames[1], loadable->stepFrames[0] + 1);
    EXPECT_EQ(loadable->stepFrames[2], loadable->stepFrames[1] + 1);
    EXPECT_EQ(loadable->loadedFrame, loadable->stepFrames[2] + 1);
    EXPECT_TRUE(loader->IsFinished());
    Step();
    EXPECT_EQ(engine::CCDirector::sharedDirector()->getRunningScene(), loadable);
    loader->release();
    loadable->release();
}

TEST_F(LoaderTest, NoProgressBarBelowTwoStepsAndNoStepWithoutADrawnFrame) {
    // The counter is not reset between the two passes, so the limit is relative to it. With zero
    // steps the hand-over must still come.
    for (int steps : {0, 1}) {
        TestLoadable* loadable = TestLoadable::create(steps);
        loadable->retain();
        game::Loader* loader = game::Loader::create(0, loadable);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->GetProgressBar(), nullptr) << steps;
        RunUntilLoaded(loadable, g_frame + 100);
        EXPECT_EQ(int(loadable->steps.size()), steps);
        EXPECT_GE(loadable->loadedFrame, 0);
        // Lets the switch to the loaded scene happen before the next loader is created over it.
        Step();
        loadable->release();
    }

    TestLoadable* loadable = TestLoadable::create(5);
    loadable->retain();
    game::Loader* loader = game::Loader::create(0, loadable);
    loader->retain();
    // The loading screen fades in from the scene before (and counts nothing meanwhile), then it
    // is drawn once.
    while (engine::CCDirector::sharedDirector()->getRunningScene() != loader->GetScene() && g_frame < 100) Step();
    Step();
    while (loader->GetStepIndex() < 0) loader->LoadUpdate(1.f / 60);
    // One drawn frame pays for one step: however many updates are called by hand after it, the
    // count stays at 1.
    loader->LoadUpdate(1.f / 60);
    loader->LoadUpdate(1.f / 60);  // nothing drawn since the previous step
    EXPECT_EQ(loadable->steps.size(), 1u);
    Step();  // its update comes before its draw: still nothing drawn since the step
    EXPECT_EQ(loadable->steps.size(), 1u);
    Step();
    EXPECT_EQ(loadable->steps.size(), 2u);
    loader->release();
    loadable->release();
}

TEST_F(LoaderTest, MakerLogoThenSplashThenLoadingAfterThreeAndAHalfSeconds) {
    TestLoadable* loadable = TestLoadable::create(2);
    loadable->retain();
    game::Loader* loader = game::Loader::create(3, loadable);
    ASSERT_NE(loader, nullptr);
    loader->retain();
    ASSERT_NE(loader->GetLogoSprite(), nullptr);
    EXPECT_EQ(loader->GetSplashRoot(), nullptr);

    // Each is set once, to the first frame in which the change is seen; -1 means not yet.
    int splashFrame = -1, logoFadeFrame = -1;
    while (loadable->stepFrames.empty() && g_frame < 400) {
        Step();
        if (splashFrame < 0 && loader->GetSplashRoot()) splashFrame = g_frame;
        if (logoFadeFrame < 0 && !loader->GetLogoSprite()) logoFadeFrame = g_frame;
    }
    // Seconds since the ten skipped updates (the first frame only switches to the loader's scene).
    auto seconds = [](int frame) { return (frame - game::Loader::kSkippedFrames - 1) / 60.f; };
    // Worked back, 1.9 s is frame 125, as (125 - 10 - 1) / 60 = 1.9; the tolerance of 0.05 s is
    // three frames.
    EXPECT_NEAR(seconds(logoFadeFrame), 1.9f, 0.05f);
    EXPECT_NEAR(seconds(splashFrame), 2.2f, 0.05f);
    ASSERT_FALSE(loadable->stepFrames.empty());
    // 3.5 s is frame 221, well inside the loop's limit of 400.
    EXPECT_NEAR(seconds(loadable->stepFrames[0]), 3.5f, 0.05f);
    ASSERT_NE(loader->GetProgressBar(), nullptr);
    RunUntilLoaded(loadable, g_frame + 10);
    EXPECT_EQ(loadable->steps, (std::vector<int>{0, 1}));
    loader->release();
    loadable->release();
}

TEST_F(LoaderTest, PublisherLogoComesBeforeTheMakersLogo) {
    // No steps, so nothing but the logo's own time lies between the start and the hand-over.
    TestLoadable* loadable = TestLoadable::create(0);
    loadable->retain();
    game::Loader* loader = game::Loader::create(0x100, loadable);
    ASSERT_NE(loader, nullptr);
    loader->retain();
    // Kept just to compare addresses: the end of this logo shows as a different sprite or null.
    engine::CCSprite* publisher = loader->GetLogoSprite();
    ASSERT_NE(publisher, nullptr);
    while (loader->GetLogoSprite() == publisher && g_frame < 200) Step();
    EXPECT_NEAR((g_frame - game::Loader::kSkippedFrames - 1) / 60.f, 1.5f, 0.05f);
    EXPECT_EQ(loader->GetFlags() & game::Loader::kFlagPublisherLogo, 0);
    // Without the maker's-logo flag loading starts at once with that logo on screen; the logo
    // goes at the hand-over.
    RunUntilLoaded(loadable, g_frame + 10);
    EXPECT_GE(loadable->loadedFrame, 0);
    EXPECT_EQ(loader->GetLogoSprite(), nullptr);
    EXPECT_EQ(loader->GetSplashRoot(), nullptr);
    loader->release();
    loadable->release();
}

TEST_F(LoaderTest, CharacterHookFlagIsClearedByTheFirstStep) {
    TestLoadable* loadable = TestLoadable::create(3);
    loadable->retain();
    game::Loader* loader = game::Loader::create(game::Loader::kFlagCharacterHook, loadable);
    ASSERT_NE(loader, nullptr);
    loader->retain();
    while (loadable->steps.empty() && g_frame < 100) {
        // Checked before each frame, so the flag is known to last right up to the frame of the
        // first step; the check after the loop then sees it cleared in that same frame.
        EXPECT_NE(loader->GetFlags() & game::Loader::kFlagCharacterHook, 0);
        Step();
    }
    EXPECT_EQ(loadable->steps.size(), 1u);
    EXPECT_EQ(loader->GetFlags() & game::Loader::kFlagCharacterHook, 0);
    RunUntilLoaded(loadable, g_frame + 20);
    EXPECT_EQ(loadable->steps, (std::vector<int>{0, 1, 2}));  // the hook changes nothing else
    loader->release();
    loadable->release();
}

// Screens narrower than 3:2 put the splash hero lower and the title unscaled above the centre.
TEST_F(LoaderTest, SplashLayoutFollowsTheScreenShape) {
    // Offsets are in unscaled units and are multiplied by the screen scale below; titleScale is
    // compared as it stands.
    struct Case {
        const char* name;
        float frameW, frameH;
        engine::CCPoint heroOffset, titleOffset;
        float titleScale;
    } cases[] = {
        {"4:3", 1024, 768, {-85, -85}, {0, 135}, 1.f},
        {"16:9", 1136, 640, {-85, -55}, {90, 116}, 0.7f},
    };
    for (const Case& c : cases) {
        game::ScreenUtils::ResetForTesting();
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        // Frame and design size have to be set before the loader is created, because the splash is
        // laid out during create and is measured here without drawing a frame.
        view->setFrameSize(c.frameW, c.frameH);
        const engine::CCSize design = game::FitDesignSize(engine::CCSize(c.frameW, c.frameH));
        view->setDesignResolutionSize(design.width, design.height, engine::kResolutionNoBorder);
        TestLoadable* loadable = TestLoadable::create(2);
        loadable->retain();
        game::Loader* loader = game::Loader::create(0, loadable);
        ASSERT_NE(loader, nullptr) << c.name;
        ASSERT_NE(loader->GetSplashRoot(), nullptr) << c.name;
        const engine::CCSize screen = engine::CCDirector::sharedDirector()->getWinSize();
        const float s = game::ScreenUtils::GetScaleX(game::ScreenUtils::CurrentScaleMode);
        engine::CCSprite* hero = nullptr;
        engine::CCSprite* title = nullptr;
        engine::CCArray* children = loader->GetSplashRoot()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* node = static_cast<engine::CCNode*>(children->objectAtIndex(i));
            // An exact type match also passes over classes derived from the sprite, which a
            // dynamic_cast would let through. What remains is told apart by z order.
            if (typeid(*node) != typeid(engine::CCSprite)) continue;  // labels and the bar
            if (node->getZOrder() == 5) hero = static_cast<engine::CCSprite*>(node);
            if (node->getZOrder() == 6) title = static_cast<engine::CCSprite*>(node);
        }
        ASSERT_TRUE(hero && title) << c.name;
        // The hero's x counts from the left edge, not from the centre like the other three
        // coordinates, so -85 places it beyond that edge.
        EXPECT_NEAR(hero->getPositionX(), c.heroOffset.x * s, 1e-3) << c.name;
        EXPECT_NEAR(hero->getPositionY(), screen.height / 2 + c.heroOffset.y * s, 1e-3) << c.name;
        EXPECT_NEAR(title->getPositionX(), screen.width / 2 + c.titleOffset.x * s, 1e-3) << c.name;
        EXPECT_NEAR(title->getPositionY(), screen.height / 2 + c.titleOffset.y * s, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(title->getScale(), c.titleScale) << c.name;
        // Finishes this load so that the next shape starts with no loader still at work.
        RunUntilLoaded(loadable, g_frame + 30);
        Step();
        loadable->release();
    }
    game::ScreenUtils::ResetForTesting();
}

// The scene being loaded is the application's loading scene from its step count to its hand-over;
// a loader replaced before its hand-over leaves the newer load's scene in place.
TEST_F(LoaderTest, TheLoadingSceneIsTheOneWhoseStepsRunUntilItsHandOver) {
    TestLoadable* first = TestLoadable::create(2);
    first->namesItself = true;
    first->retain();
    game::Loader* firstLoader = game::Loader::create(0, first);
    ASSERT_NE(firstLoader, nullptr);
    EXPECT_EQ(game::Loader::GetLoadingScene(), first);
    RunUntilLoaded(first, 100);
    EXPECT_EQ(first->loadingSceneAtStep, (std::vector<engine::CCScene*>{first, first}));
    EXPECT_EQ(game::Loader::GetLoadingScene(), nullptr) << "handed over, it is loading no more";

    TestLoadable* second = TestLoadable::create(2);
    second->namesItself = true;
    second->retain();
    game::Loader* secondLoader = game::Loader::create(0, second);
    secondLoader->retain();
    TestLoadable* third = TestLoadable::create(1);
    third->namesItself = true;
    // No frame is drawn between the two creates, so the second load is replaced before it could
    // run a step.
    game::Loader::create(0, third);  // replaces the second's loading screen
    EXPECT_EQ(game::Loader::GetLoadingScene(), third);
    // Given up before the frames below, so that dropping the screen really destroys the loader;
    // its end must not clear the third's entry.
    secondLoader->release();
    Step();
    Step();  // the second's screen and loader are gone, without a hand-over, before any step
    EXPECT_TRUE(second->steps.empty());
    EXPECT_EQ(game::Loader::GetLoadingScene(), third);
    first->release();
    second->release();
}

// Over a running scene the loading screen comes through the fade every scene change takes; while
// it fades in it skips and loads nothing (a hand-over then would start a fade inside the fade).
TEST_F(LoaderTest, OverARunningSceneTheLoadingScreenFadesInAndCountsNothingMeanwhile) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // Gives the loading screen something to fade in from; with no running scene it would come up
    // without a transition.
    director->runWithScene(engine::CCScene::create());
    Step();
    TestLoadable* loadable = TestLoadable::create(2);
    loadable->retain();
    game::Loader* loader = game::Loader::create(0, loadable);
    loader->retain();
    Step();
    auto* fade = dynamic_cast<engine::CCTransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr) << "a cut to the loading screen";
    EXPECT_EQ(fade->getInScene(), loader->GetScene());
    const int start = g_frame;
    while (director->getRunningScene() != loader->GetScene() && g_frame < start + 100) {
        // The index starts at minus the number of skipped frames and counts up to 0, so an
        // unchanged value shows that not even the skipping has begun.
        EXPECT_EQ(loader->GetStepIndex(), -game::Loader::kSkippedFrames) << "frame " << g_frame - start;
        Step();
    }
    // 0.3 s at 60 frames a second, and the frame of the switch.
    EXPECT_NEAR(g_frame - start, 0.3f * 60, 2);
    const int in = g_frame;
    RunUntilLoaded(loadable, g_frame + 100);
    EXPECT_EQ(loadable->steps, (std::vector<int>{0, 1}));
    ASSERT_FALSE(loadable->stepFrames.empty());
    EXPECT_GT(loadable->stepFrames[0], in + game::Loader::kSkippedFrames) << "the ten skipped frames come after the fade";
    loader->release();
    loadable->release();
}

// Refused even when the flags ask for a logo.
TEST_F(LoaderTest, NothingToLoadIsRefused) { EXPECT_EQ(game::Loader::create(3, nullptr), nullptr); }

}  // namespace
