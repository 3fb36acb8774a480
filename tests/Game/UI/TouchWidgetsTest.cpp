// The drag layer and the touch area, driven through the engine's touch dispatcher inside a running
// scene on the null renderer, frame by frame at 60 per second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/UI/Slider.h"
#include "Game/UI/TouchArea.h"
#include "Game/UI/TouchMoveNode.h"
#include "Support/ScreenSetUp.h"
#include "TouchDriver.h"

using namespace game;
using engine::CCPoint;

namespace {

// Tests count time in frames of this length: 6 frames are 0.1 s, 9 are 0.15 s and 18 are 0.3 s.
constexpr float kFrame = 1.f / 60;

// Gives each test a director with an empty running scene. A test adds its node, sends fingers
// through m_touch, lets frames pass with Step or Frames, and then reads the node's state or the
// recorded callbacks. Touches and frames are separate calls, so a test decides exactly how much
// time lies between a press, a move and a lift.
class TouchWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame is 960 by 640, but positions in the tests are design points on a 480 by 320
        // screen, whose centre is (240, 160).
        testsupport::StartDirector(&m_renderer, 960, 640);
        testsupport::ResetScreenUtils();
        m_scene = engine::CCScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        // One frame is drawn before the test body adds its nodes, so they join a scene that is
        // already running.
        Step();
    }
    void TearDown() override { testsupport::StopDirector(); }
    void Step() { engine::CCDirector::sharedDirector()->drawSceneWithDelta(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Returns the node with its own type, so creating and adding fit in one expression. The scene
    // holds the node from here on; the returned pointer is good while the node stays in the scene.
    template <typename T>
    T* Add(T* node) {
        m_scene->addChild(node);
        return node;
    }

    // The director is given this object's address, so it has to outlive the running director. As a
    // member it does: TearDown stops the director before members are destroyed.
    engine::NullRenderer m_renderer;
    engine::CCScene* m_scene = nullptr;
    uitest::TouchDriver m_touch;
};

// ---- drag layer

TouchMoveNode* MakeDragLayer(const CCPoint& at, const engine::CCSize& bounds) {
    // Tests that need free movement start at (500, 500), well away from the lower limit of 0 that
    // the spring test crosses.
    TouchMoveNode* node = TouchMoveNode::create();
    node->bounds = bounds;
    node->setPosition(at);
    return node;
}

TEST_F(TouchWidgetsTest, VerticalFlickKeepsATenthOfItsDistanceAndDampsOut) {
    TouchMoveNode* node = Add(MakeDragLayer(CCPoint(500, 500), engine::CCSize(1000, 2000)));
    // 150 points upwards in 12 frames (0.2 s), every step faster than 1 point vertically.
    m_touch.Begin(0, CCPoint(240, 50));
    // The frame comes before the move, so the 12 moves of 12.5 points fall in separate frames and
    // end at y 50 + 150 = 200.
    for (int i = 1; i <= 12; ++i) {
        Step();
        m_touch.Move(0, CCPoint(240, 50 + 12.5f * i));
    }
    // The last move was sent after the loop's last frame, so one more frame runs before the
    // position is read: 500 + 150 = 650.
    Step();
    EXPECT_NEAR(node->getPosition().y, 650.f, 0.01f);  // the drag followed the finger
    m_touch.End(0, CCPoint(240, 200));
    EXPECT_TRUE(node->HasInertia());
    // A tenth of the 150 points travelled.
    EXPECT_NEAR(node->GetVelocity().y, 15.f, 1e-3f);
    const float released = node->getPosition().y;
    Frames(200);
    EXPECT_FALSE(node->HasInertia());
    EXPECT_EQ(node->GetVelocity().y, 0.f);
    // Losing 7 % of the speed per frame, the drift adds up to 15 + 13.95 + 12.97 + ..., which
    // tends to 15 / 0.07. Inertia ends once the speed is under 0.1, which cuts off a tail of up to
    // 0.1 / 0.07, about 1.4 points; the tolerance of 3 covers that. The speed gets there after
    // about 70 frames, so 200 are plenty.
    EXPECT_NEAR(node->getPosition().y - released, 15.f / 0.07f, 3.f);  // about 214 points
}

TEST_F(TouchWidgetsTest, ReleaseAfterTheFlickWindowOrSideFlickGivesNoDrift) {
    TouchMoveNode* node = Add(MakeDragLayer(CCPoint(500, 500), engine::CCSize(1000, 1000)));
    // Held still for 0.3 s before lifting: no flick.
    m_touch.Begin(0, CCPoint(100, 100));
    m_touch.Move(0, CCPoint(100, 140));
    Frames(18);
    m_touch.End(0, CCPoint(100, 140));
    EXPECT_FALSE(node->HasInertia());
    // The reference position is taken a frame after the lift; the ten frames that follow must
    // leave y exactly there.
    Step();
    const CCPoint held = node->getPosition();
    Frames(10);
    EXPECT_EQ(node->getPosition().y, held.y);

    // Straight to the side: the vertical speed is under 0.1, so inertia lasts one frame.
    m_touch.Begin(0, CCPoint(100, 100));
    Step();
    m_touch.Move(0, CCPoint(160, 100));
    Step();
    // The lift is 40 points past the last move, and a tenth of that is the expected 4. Counted
    // from the press at x 100 it would be 10.
    m_touch.End(0, CCPoint(200, 100));
    // The slow (flat) move restarted the window at x 160.
    EXPECT_NEAR(node->GetVelocity().x, 4.f, 1e-3f);
    // Read after the lift, so that the 4 points checked below come from the inertia frame alone.
    const float x = node->getPosition().x;
    Step();
    EXPECT_NEAR(node->getPosition().x, x + 4.f, 1e-3f);
    EXPECT_EQ(node->GetVelocity().x, 0.f);
    Step();  // the next frame finds no velocity and ends the inertia
    EXPECT_FALSE(node->HasInertia());
    EXPECT_NEAR(node->getPosition().x, x + 4.f, 1e-3f);
}

TEST_F(TouchWidgetsTest, BeyondItsBoundsTheLayerFollowsWeaklyAndSpringsBack) {
    TouchMoveNode* node = Add(MakeDragLayer(CCPoint(0, 0), engine::CCSize(100, 100)));
    m_touch.Begin(0, CCPoint(200, 200));
    Step();
    m_touch.Move(0, CCPoint(200, 180));  // 20 down from y = 0
    Step();
    EXPECT_NEAR(node->getPosition().y, -1.f, 1e-4f);  // 5 % of the finger
    // Half a second of holding still outlasts the flick window, so the way back after the lift is
    // the spring's work and not inertia.
    Frames(30);
    m_touch.End(0, CCPoint(200, 180));
    EXPECT_FALSE(node->HasInertia());
    Step();
    const float first = node->getPosition().y;
    // The first frame has to move towards the bound without overshooting it: from -1 to somewhere
    // above -1 and at most 0.
    EXPECT_GT(first, -1.f);
    EXPECT_LE(first, 0.f);
    Frames(120);
    EXPECT_NEAR(node->getPosition().y, 0.f, 0.01f);
}

TEST_F(TouchWidgetsTest, GlideEasesToItsTargetIgnoresASecondAndStopsOnATouch) {
    TouchMoveNode* node = Add(MakeDragLayer(CCPoint(0, 0), engine::CCSize(1000, 1000)));
    node->MoveTo(CCPoint(300, 200), 0.5f);
    node->MoveTo(CCPoint(900, 900), 0.5f);  // ignored while gliding
    // 15 frames are 0.25 s, half of the glide. A sine ease-out is then at sin(45°), about 0.71 of
    // the way, so x is near 212.
    Frames(15);
    EXPECT_TRUE(node->IsGliding());
    const CCPoint half = node->getPosition();
    EXPECT_GT(half.x, 150.f);  // a sine ease-out is past half way at half time
    EXPECT_LT(half.x, 300.f);
    // 31 frames in total, one more than the 30 that 0.5 s takes, so rounding in the summed frame
    // times cannot leave the glide unfinished. Ending at (300, 200) also shows that the second
    // target had no effect.
    Frames(16);
    EXPECT_FALSE(node->IsGliding());
    EXPECT_NEAR(node->getPosition().x, 300.f, 0.01f);
    EXPECT_NEAR(node->getPosition().y, 200.f, 0.01f);

    node->MoveTo(CCPoint(0, 0), 0.5f);
    Frames(5);
    m_touch.Begin(0, CCPoint(10, 10));
    // No frame has run since the press, so the touch itself has to stop the glide.
    EXPECT_FALSE(node->IsGliding());
    const CCPoint stopped = node->getPosition();
    Frames(5);
    EXPECT_EQ(node->getPosition().x, stopped.x);
    m_touch.End(0, CCPoint(10, 10));
}

TEST_F(TouchWidgetsTest, DisabledDragLayerOrOneUnderAMenuIgnoresTouches) {
    TouchMoveNode* node = Add(MakeDragLayer(CCPoint(500, 500), engine::CCSize(1000, 1000)));
    // The same drag of 50 points would move an enabled layer; here the position must stay exactly
    // equal.
    node->enabled = false;
    m_touch.Begin(0, CCPoint(100, 100));
    m_touch.Move(0, CCPoint(100, 150));
    Step();
    m_touch.End(0, CCPoint(100, 150));
    Frames(5);
    EXPECT_EQ(node->getPosition(), CCPoint(500, 500));

    // A menu sees every touch first and swallows what lands on its items.
    node->enabled = true;
    auto* item = engine::CCMenuItem::create();
    item->setContentSize(engine::CCSize(100, 100));
    item->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // With its anchor in the middle and the menu at the origin, the item covers 50 to 150 on both
    // axes. (100, 100) lands on it and (300, 100) does not.
    item->setPosition(CCPoint(100, 100));
    auto* menu = engine::CCMenu::createWithItem(item);
    menu->setPosition(CCPoint(0, 0));
    Add(menu);
    Step();
    m_touch.Begin(0, CCPoint(100, 100));
    // The layer did not get the press, so the moves of that finger must not drag it either.
    m_touch.Move(0, CCPoint(100, 120));
    Step();
    EXPECT_EQ(node->getPosition(), CCPoint(500, 500));
    m_touch.End(0, CCPoint(100, 120));
    m_touch.Begin(0, CCPoint(300, 100));  // beside the item the layer drags
    m_touch.Move(0, CCPoint(300, 120));
    Step();
    EXPECT_NEAR(node->getPosition().y, 520.f, 1e-3f);
    m_touch.End(0, CCPoint(300, 120));
}

// ---- touch area

struct Calls {
    // Points are stored in the order of the calls, so a test can check both how often a callback
    // ran and which place it reported.
    std::vector<CCPoint> presses;
    std::vector<CCPoint> releases;
    // Both casts are unchecked: the target must be the Calls object bound in MakeArea, and args
    // must point to a CCPoint. The point is copied into the vector, so it does not matter how long
    // the caller keeps its own.
    static void Press(void* target, void*, void* args) {
        static_cast<Calls*>(target)->presses.push_back(*static_cast<CCPoint*>(args));
    }
    static void Release(void* target, void*, void* args) {
        static_cast<Calls*>(target)->releases.push_back(*static_cast<CCPoint*>(args));
    }
};

// Builds a 100 by 60 area centred at (240, 160). With a threshold of 0 the press is reported on
// touch; with a larger one it waits until the finger has been held longer than that many seconds.
// The area stores the address of calls, so no touch may reach it after calls is gone.
TouchArea* MakeArea(Calls& calls, float threshold) {
    TouchArea* area = TouchArea::create(engine::CCSize(100, 60));
    area->setPosition(CCPoint(240, 160));
    area->holdThreshold = threshold;
    area->onPress = {&calls, &Calls::Press};
    area->onRelease = {&calls, &Calls::Release};
    return area;
}

TEST_F(TouchWidgetsTest, AreaWithoutThresholdReportsPressAtOnceAndReleaseWhereLifted) {
    Calls calls;
    TouchArea* area = Add(MakeArea(calls, 0.f));
    Step();
    // A finger id other than 0, used for the whole press, move and lift.
    m_touch.Begin(3, CCPoint(250, 170));
    ASSERT_EQ(calls.presses.size(), 1u);
    EXPECT_EQ(calls.presses[0], CCPoint(250, 170));
    EXPECT_TRUE(area->IsPressed());
    m_touch.Move(3, CCPoint(400, 300));  // a fired press is not cancelled by movement
    m_touch.End(3, CCPoint(400, 300));
    ASSERT_EQ(calls.releases.size(), 1u);
    // The release carries the place of the lift, although that lies far outside the area.
    EXPECT_EQ(calls.releases[0], CCPoint(400, 300));
    EXPECT_FALSE(area->IsPressed());
}

TEST_F(TouchWidgetsTest, AreaWithThresholdIgnoresTapsAndReportsHolds) {
    Calls calls;
    TouchArea* area = Add(MakeArea(calls, 0.15f));
    Step();
    m_touch.Begin(0, CCPoint(240, 160));
    Frames(6);  // 0.1 s
    m_touch.End(0, CCPoint(240, 160));
    // Waits well past the threshold to show that a press lifted early does not fire later.
    Frames(20);
    EXPECT_TRUE(calls.presses.empty());
    EXPECT_TRUE(calls.releases.empty());

    m_touch.Begin(0, CCPoint(240, 160));
    Frames(9);  // 0.15 s: not yet beyond the threshold
    EXPECT_TRUE(calls.presses.empty());
    EXPECT_FALSE(area->IsPressed());
    // Nine frames end on the threshold itself, where rounding matters; two more bring the hold to
    // about 0.18 s, clearly beyond it.
    Frames(2);
    EXPECT_EQ(calls.presses.size(), 1u);
    EXPECT_TRUE(area->IsPressed());
    Frames(20);
    m_touch.End(0, CCPoint(241, 161));
    EXPECT_EQ(calls.releases.size(), 1u);
    EXPECT_FALSE(area->IsPressed());
}

TEST_F(TouchWidgetsTest, AreaMoveBeforeFiringCancelsSilently) {
    struct Case {
        float dx;
        bool cancelled;
    };
    // The two cases enclose the limit: 17 points of movement still count as holding, 18 cancel the
    // press.
    for (const Case& c : {Case{18.f, true}, Case{17.f, false}}) {
        Calls calls;
        TouchArea* area = Add(MakeArea(calls, 0.15f));
        Step();
        m_touch.Begin(0, CCPoint(240, 160));
        m_touch.Move(0, CCPoint(240 + c.dx, 160));
        // 20 frames are 0.33 s, past the 0.15 s threshold, so a missing press can only be due to
        // the movement.
        Frames(20);
        EXPECT_EQ(calls.presses.empty(), c.cancelled) << c.dx;
        m_touch.End(0, CCPoint(240 + c.dx, 160));
        // A press that was not reported gets no release either, so both lists are empty in the
        // same case.
        EXPECT_EQ(calls.releases.empty(), c.cancelled) << c.dx;
        // The area holds the address of this pass's calls, which dies at the end of the pass. Left
        // in the scene, it would also receive the next pass's touches.
        area->removeFromParentAndCleanup(true);
    }
}

TEST_F(TouchWidgetsTest, AreaHitsItsEdgesButNotWhenHiddenOrDisabled) {
    Calls calls;
    TouchArea* area = Add(MakeArea(calls, 0.f));  // x 190 ... 290, y 130 ... 190
    Step();
    // Opposite corners of the area: points exactly on the edge count as hits.
    for (CCPoint p : {CCPoint(190, 130), CCPoint(290, 190)}) {
        m_touch.Begin(0, p);
        m_touch.End(0, p);
    }
    EXPECT_EQ(calls.presses.size(), 2u);
    m_touch.Begin(0, CCPoint(291, 160));
    m_touch.End(0, CCPoint(291, 160));
    area->setVisible(false);
    m_touch.Begin(0, CCPoint(240, 160));
    m_touch.End(0, CCPoint(240, 160));
    // Visible again before it is disabled, so the second refusal is due to enabled alone.
    area->setVisible(true);
    area->enabled = false;
    m_touch.Begin(0, CCPoint(240, 160));
    m_touch.End(0, CCPoint(240, 160));
    EXPECT_EQ(calls.presses.size(), 2u);
    EXPECT_EQ(calls.releases.size(), 2u);
}

TEST_F(TouchWidgetsTest, AreaResetForgetsThePressAndZeroWidthCoversTheScreen) {
    Calls calls;
    TouchArea* area = Add(MakeArea(calls, 0.f));
    Step();
    m_touch.Begin(0, CCPoint(240, 160));
    // With no threshold the press has already been reported, so without the reset the lift would
    // report a release.
    area->Reset();
    EXPECT_FALSE(area->IsPressed());
    m_touch.End(0, CCPoint(240, 160));
    EXPECT_TRUE(calls.releases.empty());

    TouchArea* screen = TouchArea::create(engine::CCSize(0, 50));
    // The width of 0 is enough to select the whole 480 by 320 screen; the height of 50 is then
    // ignored.
    EXPECT_EQ(screen->GetTouchRect().size, engine::CCSize(480, 320));
}

TEST_F(TouchWidgetsTest, ButtonAreaShowsItsPressedSpriteWhileHeld) {
    engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
    TouchArea* button = TouchArea::create("Buttons/btn_attack_off.png", "Buttons/btn_attack_on.png");
    ASSERT_NE(button, nullptr);
    // The button is created even when its frames are not found, so a null sprite is the sign that
    // the sheet is absent.
    if (button->GetNormalSprite() == nullptr) GTEST_SKIP() << "interface sheet not found";
    button->setPosition(CCPoint(240, 160));
    Add(button);
    Step();
    EXPECT_TRUE(button->GetNormalSprite()->isVisible());
    EXPECT_FALSE(button->GetPressedSprite()->isVisible());
    m_touch.Begin(0, CCPoint(240, 160));
    // Checked straight after the press, with no frame in between: the touch handler swaps the
    // sprites itself.
    EXPECT_FALSE(button->GetNormalSprite()->isVisible());
    EXPECT_TRUE(button->GetPressedSprite()->isVisible());
    m_touch.End(0, CCPoint(240, 160));
    EXPECT_TRUE(button->GetNormalSprite()->isVisible());
    // The frame cache and the search paths are shared by the whole program, so they are emptied
    // for the tests that follow.
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
}

// ---- slider

class SliderListener : public engine::CCObject {
public:
    // Reads the value during the call, so the list keeps the sequence of changes and not just the
    // last one. The cast is unchecked: the sender has to be a Slider.
    void OnChanged(engine::CCObject* sender) { values.push_back(static_cast<Slider*>(sender)->GetValue()); }
    std::vector<float> values;
};

// Adds a slider centred at (240, 160) to the running scene. Finger positions are given as 240 plus
// a part of m_h, which makes the expected values independent of the sprites' sizes.
class SliderTest : public TouchWidgetsTest {
protected:
    void SetUp() override {
        TouchWidgetsTest::SetUp();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        m_slider = Slider::create("slider_front_off.png", "slider_back.png", &m_listener,
                                  menu_selector(SliderListener::OnChanged));
        m_slider->setPosition(CCPoint(240, 160));
        Add(m_slider);
        Step();
        // How far the thumb's centre can go to either side before its edge meets the track's end.
        // The value is (x / m_h + 1) / 2, so -m_h is 0, the centre 0.5 and m_h is 1.
        m_h = m_slider->GetTrack()->getContentSize().width * 0.5f -
              m_slider->GetThumb()->getContentSize().width * 0.5f;
    }
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        TouchWidgetsTest::TearDown();
    }
    SliderListener m_listener;
    Slider* m_slider = nullptr;
    float m_h = 0.f;
};

TEST_F(SliderTest, ValueFollowsTheFingerAndPinsAtTheEnds) {
    // Without real travel the positions below would coincide and the checks would prove nothing.
    ASSERT_GT(m_h, 10.f);
    m_slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(m_slider->GetThumb()->getPositionX(), -0.5f * m_h);
    m_slider->SetValue(1.5f);  // kept as given, the thumb pinned
    EXPECT_FLOAT_EQ(m_slider->GetValue(), 1.5f);
    EXPECT_FLOAT_EQ(m_slider->GetThumb()->getPositionX(), m_h);
    EXPECT_TRUE(m_listener.values.empty());  // SetValue tells nobody
    m_slider->SetValue(0.f);

    m_touch.Begin(0, CCPoint(240, 160));  // on the track: claimed, the thumb stays
    EXPECT_FLOAT_EQ(m_slider->GetThumb()->getPositionX(), -m_h);
    // (0.75 + 1) / 2 = 0.875. The finger's y of 200 plays no part once the slider has claimed the
    // touch.
    m_touch.Move(0, CCPoint(240 + 0.75f * m_h, 200));
    ASSERT_EQ(m_listener.values.size(), 1u);
    EXPECT_NEAR(m_listener.values[0], 0.875f, 1e-5f);
    m_touch.Move(0, CCPoint(240 + 3 * m_h, 160));
    m_touch.Move(0, CCPoint(240 + 4 * m_h, 160));  // beyond the end: nothing new
    m_touch.End(0, CCPoint(240 + 4 * m_h, 160));
    // The first move past the end gives 1; the second move and the lift give 1 again and are not
    // reported.
    ASSERT_EQ(m_listener.values.size(), 2u);
    EXPECT_EQ(m_listener.values[1], 1.f);
    EXPECT_FLOAT_EQ(m_slider->GetThumb()->getPositionX(), m_h);
}

TEST_F(SliderTest, TapMovesOnLiftAndCancelKeepsTheLastValue) {
    m_slider->SetValue(0.5f);
    m_touch.Begin(0, CCPoint(240 - 0.5f * m_h, 160));
    EXPECT_TRUE(m_listener.values.empty());
    m_touch.End(0, CCPoint(240 - 0.5f * m_h, 160));
    ASSERT_EQ(m_listener.values.size(), 1u);
    EXPECT_NEAR(m_slider->GetValue(), 0.25f, 1e-5f);

    m_touch.Begin(0, CCPoint(240, 160));
    // The finger has not moved, yet a move event sets the value from its position: 0.25 becomes
    // 0.5 and is reported.
    m_touch.Move(0, CCPoint(240, 160));
    // Cancelled at the far end, where a lift would have given 1.
    m_touch.Cancel(0, CCPoint(240 + m_h, 160));
    EXPECT_NEAR(m_slider->GetValue(), 0.5f, 1e-5f);
    EXPECT_EQ(m_listener.values.size(), 2u);
}

TEST_F(SliderTest, ClaimsOnlyItsSpritesWhenEnabledAndSwallowsWhatItClaims) {
    Calls calls;
    TouchArea* below = Add(MakeArea(calls, 0.f));  // a standard delegate under the slider
    // The area now covers the whole screen, so whether it records a press depends on the slider
    // alone.
    below->SetTouchSize(engine::CCSize(480, 320));
    Step();
    m_touch.Begin(0, CCPoint(240, 160));  // the slider claims and swallows
    m_touch.End(0, CCPoint(240, 160));
    EXPECT_TRUE(calls.presses.empty());
    m_touch.Begin(0, CCPoint(240, 300));  // outside both sprites: passed on
    m_touch.End(0, CCPoint(240, 300));
    EXPECT_EQ(calls.presses.size(), 1u);

    // The previous tap left the thumb at the centre, over the point touched next. Hiding it leaves
    // the track as the sprite that is hit.
    m_slider->GetThumb()->setVisible(false);  // the track still claims
    m_touch.Begin(0, CCPoint(240, 160));
    m_touch.End(0, CCPoint(240 + m_h, 160));
    EXPECT_EQ(calls.presses.size(), 1u);
    EXPECT_EQ(m_slider->GetValue(), 1.f);

    m_slider->setEnabled(false);
    m_touch.Begin(0, CCPoint(240, 160));
    m_touch.End(0, CCPoint(240, 160));
    EXPECT_EQ(calls.presses.size(), 2u);
    // A claimed lift at the centre would have set 0.5.
    EXPECT_EQ(m_slider->GetValue(), 1.f);
}

}  // namespace
