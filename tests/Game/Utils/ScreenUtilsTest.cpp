/*
 * Checks the screen helpers against a 480 x 320 design: scale factors, conversion between metres
 * and points, node placement, fitting and angle arithmetic. The helpers keep the screen
 * measurements from their first successful Init as shared state, so tests that need a particular
 * size go through the fixture, which sets up the view, clears that state and initialises again.
 * The angle tests use no screen state and run without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/EngineFixture.h"
#include "Game/Foundation/Constants.h"
#include "Game/Utils/ScreenUtils.h"

using namespace engine;
using namespace game::ScreenUtils;

class ScreenUtilsTest : public enginetest::EngineTest {
protected:
    // The engine must be up before the helpers' state is cleared. The reset drops measurements
    // kept from an earlier test, which Init would otherwise not replace.
    void SetUp() override {
        EngineTest::SetUp();
        ResetForTesting();
    }
    // Mirrors SetUp: the state is cleared while the engine still exists.
    void TearDown() override {
        ResetForTesting();
        EngineTest::TearDown();
    }
    // A visible area of w x h points (fitted design resolution on a 2x frame).
    void Visible(float w, float h) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        // Frame and design resolution have the same aspect ratio, so the no-border policy crops
        // nothing and the visible size is exactly w x h.
        view->setFrameSize(w * 2, h * 2);
        view->setDesignResolutionSize(w, h, kResolutionNoBorder);
        // Without this reset a second call in the same test would keep the first size, because
        // Init does not measure again once it has succeeded.
        ResetForTesting();
        Init();
    }
    static void ExpectPoint(const CCPoint& p, float x, float y) {
        EXPECT_NEAR(p.x, x, 1e-4);
        EXPECT_NEAR(p.y, y, 1e-4);
    }
};

TEST_F(ScreenUtilsTest, FactorsOfEveryMode) {
    struct Case { float w, h; float stretchX, stretchY, byWidthY, fit; };
    // Stretch takes each axis by itself, by-width uses the x factor for y too, and fit takes the
    // smaller of the two. For 568 x 320 the factors are 568 / 480 = 1.183 and 320 / 320 = 1, so
    // fit is 1.
    const Case cases[] = {
        {568, 320, 568.f / 480, 1.f, 568.f / 480, 1.f},
        {480, 360, 1.f, 1.125f, 1.f, 1.f},
        {480, 320, 1.f, 1.f, 1.f, 1.f},
        {960, 640, 2.f, 2.f, 2.f, 2.f},
    };
    for (const Case& c : cases) {
        Visible(c.w, c.h);
        EXPECT_FLOAT_EQ(GetScaleX(ScaleStretch), c.stretchX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(GetScaleY(ScaleStretch), c.stretchY);
        EXPECT_FLOAT_EQ(GetScaleY(ScaleByWidth), c.byWidthY);
        EXPECT_FLOAT_EQ(GetScaleX(ScaleFit), c.fit);
        EXPECT_FLOAT_EQ(GetScaleY(ScaleFit), c.fit);
        EXPECT_FLOAT_EQ(GetScaleX(77), c.stretchX);  // unknown modes stretch
        EXPECT_EQ(GetScreenSize(), CCSize(c.w, c.h));
    }
    Visible(568, 320);
    // Aspects here are height over width, so a wider screen gives a smaller number.
    EXPECT_FLOAT_EQ(GetDesignAspect(), 320.f / 480);
    EXPECT_FLOAT_EQ(GetScreenAspect(), 320.f / 568);
}

TEST_F(ScreenUtilsTest, InitWaitsForAVisibleAreaThenNeverChanges) {
    CCEGLView* shared = CCEGLView::sharedOpenGLView();
    CCEGLView fresh;  // no design resolution yet: visible size (0, 0)
    director()->setOpenGLView(&fresh);
    Init();
    EXPECT_EQ(GetScaleX(ScaleFit), 0.f);
    EXPECT_EQ(GetScreenSize(), CCSizeZero);
    // The shared view goes back before fresh, a local, is destroyed at the end of the test.
    director()->setOpenGLView(shared);
    EXPECT_FLOAT_EQ(GetScreenAspect(), 320.f / 480);  // runs Init, which now sees 480 x 320
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(568, 320, kResolutionNoBorder);
    Init();
    // The view is 568 wide by now, but the size measured first stays.
    EXPECT_EQ(GetScreenSize(), CCSize(480, 320));
}

TEST_F(ScreenUtilsTest, MetresAndPoints) {
    Visible(568, 320);
    // A metre is 32 points times the fit factor: here 1 x 32 and 0.5 x 32, not widened by the
    // 1.183 stretch. On 960 x 640 the factor is 2, hence 64 points below.
    ExpectPoint(PhysicsToScreen(CCPoint(1, 0.5f)), 32, 16);
    ExpectPoint(ScreenToPhysics(CCPoint(480, 320)), 15, 10);
    const CCSize v = ScreenToPhysicsVector(CCSize(64, 32));
    EXPECT_NEAR(v.width, 2, 1e-5);
    EXPECT_NEAR(v.height, 1, 1e-5);
    Visible(960, 640);
    ExpectPoint(PhysicsToScreen(CCPoint(1, 1)), 64, 64);
    ExpectPoint(ScreenToPhysics(CCPoint(64, 64)), 1, 1);
}

TEST_F(ScreenUtilsTest, AlignedPlacementOnTheScreen) {
    Visible(568, 320);
    struct Case { int flags; CCPoint offset; CCPoint anchor; CCPoint position; };
    // The offset is added to the chosen edge or centre: 568 - 10 = 558 and 320 - 5 = 315. It is
    // not stretched, which would give about 556.2 instead of 558.
    const Case cases[] = {
        {0x48, CCPoint(0, 0), CCPoint(0.5f, 0.5f), CCPoint(284, 160)},
        {0x24, CCPoint(-10, 10), CCPoint(1, 0), CCPoint(558, 10)},
        {0x12, CCPoint(5, -5), CCPoint(0, 1), CCPoint(5, 315)},
        {0x06 | 0x20, CCPoint(0, 0), CCPoint(0, 0), CCPoint(0, 0)},  // left wins over right
        {0x18 | 0x20, CCPoint(0, 0), CCPoint(0.5f, 0), CCPoint(284, 0)},
    };
    for (const Case& c : cases) {
        CCNode* node = CCNode::create();
        // An anchor that no case expects, so a call that failed to set it would be noticed.
        node->setAnchorPoint(CCPoint(0.25f, 0.75f));
        NodeSetPosOnScreen(node, c.flags, c.offset, true);
        ExpectPoint(node->getAnchorPoint(), c.anchor.x, c.anchor.y);
        ExpectPoint(node->getPosition(), c.position.x, c.position.y);
    }

    // No flags: offset × factors, anchor untouched even when asked to set it.
    CCNode* node = CCNode::create();
    node->setAnchorPoint(CCPoint(0.25f, 0.75f));
    // With no flags the area's origin (100, 100) and its size play no part: x is 7 x 1.183 = 8.28
    // and y is 8 x 1.
    NodeSetPos(node, 0, CCPoint(7, 8), ScaleStretch, CCPoint(100, 100), CCSize(10, 10), true);
    ExpectPoint(node->getPosition(), 7 * 568.f / 480, 8);
    ExpectPoint(node->getAnchorPoint(), 0.25f, 0.75f);

    // Without set-anchor the position is computed as with it.
    NodeSetPosOnScreen(node, 0x24, CCPoint(-10, 10), false);
    ExpectPoint(node->getAnchorPoint(), 0.25f, 0.75f);
    ExpectPoint(node->getPosition(), 558, 10);
}

TEST_F(ScreenUtilsTest, ParentCorrection) {
    Visible(568, 320);
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(100, 40));
    CCNode* child = CCNode::create();
    parent->addChild(child);

    // The target is given in screen terms while a child's position is relative to its parent, so
    // the parent's (100, 40) is taken off: the child gets (-90, -30).
    NodeSetPos(child, 0x22, CCPoint(10, 10), ScaleFit, CCPoint(0, 0), CCSize(568, 320), true);
    ExpectPoint(child->getPosition(), 10 - 100, 10 - 40);
    NodeSetPos(child, 0x20, CCPoint(10, 10), ScaleFit, CCPoint(0, 0), CCSize(568, 320), true);
    ExpectPoint(child->getPosition(), 10, 10 - 40);  // x has no flag: no correction

    // This overload adds the two points. With false the parent's position is taken off, 200 + 1 -
    // 100 = 101; with true the sum is used as it is, 201.
    NodeSetPos(child, CCPoint(200, 100), CCPoint(1, 2), false);
    ExpectPoint(child->getPosition(), 101, 62);
    NodeSetPos(child, CCPoint(200, 100), CCPoint(1, 2), true);
    ExpectPoint(child->getPosition(), 201, 102);
}

TEST_F(ScreenUtilsTest, NullNodeStopsThePlacement) {
    Visible(480, 320);
    // EXPECT_DEATH runs the call in a child process and matches its error output. The on-screen
    // variant must name NodeSetPos as well.
    EXPECT_DEATH(NodeSetPos(nullptr, CCPoint(), CCPoint(), false), "NodeSetPos");
    EXPECT_DEATH(NodeSetPosOnScreen(nullptr, 0x48, CCPoint(), true), "NodeSetPos");
}

TEST_F(ScreenUtilsTest, FitWidthAndTopAlignment) {
    struct Case { float contentWidth, maxWidth, scale, result; };
    // The limit is compared with the unscaled content width. 200 exceeds 150, so the scale is
    // capped at 150 / 200 = 0.75, and a requested 0.5 is already below that. 100 fits, so the
    // requested 2 is kept.
    const Case cases[] = {{200, 150, 1, 0.75f}, {200, 150, 0.5f, 0.5f}, {100, 150, 2, 2}};
    for (const Case& c : cases) {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(c.contentWidth, 10));
        // A leftover scale that must not influence the result.
        node->setScale(5);
        FitNodeWidth(node, c.maxWidth, c.scale);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.result);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.result);
    }
    Visible(480, 360);
    // The height beyond the design's 320 is added: 300 + (360 - 320) = 340. At 320 high nothing is
    // added.
    EXPECT_FLOAT_EQ(AlignTopY(300), 340);
    Visible(568, 320);
    EXPECT_FLOAT_EQ(AlignTopY(300), 300);
}

TEST_F(ScreenUtilsTest, FitLeftOfMovesAsFarAsItMayThenShrinksKeepingItsLeftEdge) {
    // A node 100 wide and 20 high centred at x = 150 (box 100..200), kept left of `limit`, never
    // moved left of `least`.
    struct Case { float limit, least, left, right, scale; };
    // Third case: the overlap is 200 - 180 = 20, but only 10 can be moved before the left edge
    // reaches 90. The box is then 90..190, and cutting its width to 90 gives scale 0.9.
    const Case cases[] = {
        {250, 0, 100, 200, 1},    // already clear: nothing changes
        {180, 0, 80, 180, 1},     // room to move: moved by the overlap
        {180, 90, 90, 180, 0.9f}, // moved to `least`, the rest taken off its scale
        {180, 120, 100, 180, 0.8f},  // already left of `least`: not moved, only shrunk
    };
    for (const Case& c : cases) {
        CCNode* parent = CCNode::create();
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(100, 20));
        // With a centred anchor, scaling alone would pull in both edges: 0.8 about x = 150 gives
        // 110..190. The last case expects 100..180, so the position has to be corrected along with
        // the scale.
        node->setAnchorPoint(CCPoint(0.5f, 0.5f));
        node->setPosition(CCPoint(150, 50));
        parent->addChild(node);
        NodeFitLeftOf(node, c.limit, c.least);
        const CCRect box = NodeWorldBox(node);
        EXPECT_NEAR(box.getMinX(), c.left, 1e-3) << c.limit << " " << c.least;
        EXPECT_NEAR(box.getMaxX(), c.right, 1e-3) << c.limit << " " << c.least;
        EXPECT_NEAR(node->getScaleY(), c.scale, 1e-4) << "shrunk alike both ways";
    }
}

TEST(ScreenUtilsAngles, LerpAndWrap) {
    struct Lerp { float a, b, t, result; };
    // The shorter way round is taken: 350 to 10 is 20 degrees forward, so three quarters of it is
    // 365, wrapped to 5. Exactly 360 is left as it is, and so is -30, so callers can't rely on a
    // result in 0..360.
    const Lerp degrees[] = {{350, 10, 0.5f, 360}, {350, 10, 0.75f, 5}, {10, 350, 0.25f, 5},
                            {0, 270, 0.5f, 315},  {0, 180, 0.5f, 90},  {-30, 20, 0, -30}};
    for (const Lerp& c : degrees) EXPECT_NEAR(LerpAngleDeg(c.a, c.b, c.t), c.result, 1e-4) << c.a << " " << c.b;
    // 0.2 lies a turn further on at 6.4832, and halfway from 6.0 to that is 6.2416.
    EXPECT_NEAR(LerpAngleRad(6.0f, 0.2f, 0.5f), 6.2415924f, 1e-5);

    // The range includes 0 but not 360: whole turns give 0, and -720.5 plus three turns is 359.5.
    const std::pair<float, float> wraps[] = {{-30, 330}, {720, 0}, {360, 0}, {-360, 0}, {-720.5f, 359.5f}, {45, 45}};
    for (const auto& [in, out] : wraps) EXPECT_NEAR(WrapAngle360(in), out, 1e-4) << in;
    // Huge and non-finite angles end at once inside one turn.
    for (float x : {1e12f, -1e12f, 8.6e9f}) {
        // Near 1e12 neighbouring floats are 65536 apart, so taking off 360 at a time would never
        // change the value. Precision within the turn is lost as well, hence only the range is
        // checked.
        const float w = WrapAngle360(x);
        EXPECT_GE(w, 0.f);
        EXPECT_LT(w, 360.f);
    }
    EXPECT_EQ(WrapAngle360(std::numeric_limits<float>::infinity()), 0.f);
    EXPECT_EQ(WrapAngle360(std::numeric_limits<float>::quiet_NaN()), 0.f);
}
