/*
 * Draws a four-coloured sprite through a progress timer and reads one pixel per quadrant to see
 * which part is shown; the bar's interval is also checked as numbers, without drawing.
 */
#include <gtest/gtest.h>

#include "Engine/Sprites/CCProgressTimer.h"
#include "Engine/Sprites/CCSprite.h"
#include "RenderFixture.h"

namespace {

using gltest::Px;
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class ProgressTimerRenderTest : public gltest::RenderTest {
protected:
    // A timer over the quadrant sprite, 40 x 40 points centred at (60, 60).
    engine::CCProgressTimer* timer() {
        // The sprite is 4 points wide, so a scale of 10 makes it span 40 to 80 on both axes.
        auto* t = engine::CCProgressTimer::create(engine::CCSprite::createWithTexture(QuadrantTexture("bar")));
        t->setScale(10);
        t->setPosition(engine::CCPoint(60, 60));
        m_scene->addChild(t);
        return t;
    }
    // Samples the middle of each quadrant, 10 points from the sprite's edges and centre lines, so
    // rounding at a cut cannot change the result.
    std::array<Px, 4> quadrants() const { return {at(50, 70), at(70, 70), at(50, 50), at(70, 50)}; }
};

}  // namespace

TEST_F(ProgressTimerRenderTest, BarsAndRadialSweepsShowTheRightPart) {
    auto* t = timer();
    EXPECT_EQ(t->getType(), engine::kCCProgressTimerTypeRadial) << "radial by default";
    EXPECT_FLOAT_EQ(t->getContentSize().width, 4);
    struct Case {
        const char* name;
        engine::CCProgressTimerType type;
        engine::CCPoint midpoint, rate;
        bool reverse;
        float percentage;
        std::array<Px, 4> expected;  // top-left, top-right, bottom-left, bottom-right
    } cases[] = {
        {"bar from the left", engine::kCCProgressTimerTypeBar, {0, 0.5f}, {1, 0}, false, 50, {kRed, kBlack, kBlue, kBlack}},
        {"bar upwards", engine::kCCProgressTimerTypeBar, {0.5f, 0}, {0, 1}, false, 50, {kBlack, kBlack, kBlue, kWhite}},
        {"full bar", engine::kCCProgressTimerTypeBar, {0, 0.5f}, {1, 0}, false, 100, {kRed, kGreen, kBlue, kWhite}},
        {"radial quarter", engine::kCCProgressTimerTypeRadial, {0.5f, 0.5f}, {1, 1}, false, 25, {kBlack, kGreen, kBlack, kBlack}},
        {"radial three quarters", engine::kCCProgressTimerTypeRadial, {0.5f, 0.5f}, {1, 1}, false, 75, {kBlack, kGreen, kBlue, kWhite}},
        {"radial reversed", engine::kCCProgressTimerTypeRadial, {0.5f, 0.5f}, {1, 1}, true, 25, {kRed, kBlack, kBlack, kBlack}},
        {"empty", engine::kCCProgressTimerTypeRadial, {0.5f, 0.5f}, {1, 1}, false, 0, {kBlack, kBlack, kBlack, kBlack}},
    };
    // One timer serves all the cases, so each sets all five properties and nothing carries over.
    // Radial sweeps start at the top and run clockwise: 25 percent shows the top right, or the top
    // left when reversed.
    for (const auto& c : cases) {
        t->setType(c.type);
        t->setMidpoint(c.midpoint);
        t->setBarChangeRate(c.rate);
        t->setReverseProgress(c.reverse);
        t->setPercentage(c.percentage);
        frame();
        EXPECT_EQ(quadrants(), c.expected) << c.name;
    }
}

TEST_F(ProgressTimerRenderTest, BarIntervalsAreShiftedBackInsideAndPercentagesClamp) {
    auto* t = timer();
    t->setType(engine::kCCProgressTimerTypeBar);
    // Half the width centred on 0.9 would run from 0.65 to 1.15. It is moved back by 0.15 to
    // 0.5..1 and keeps its width, where clipping would leave only 0.65..1.
    t->setMidpoint(engine::CCPoint(0.9f, 0.5f));
    t->setBarChangeRate(engine::CCPoint(1, 0));
    t->setPercentage(50);
    auto points = t->visibleAlphaPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[0].x, 0.5f);
    EXPECT_FLOAT_EQ(points[1].x, 1.0f);
    EXPECT_FLOAT_EQ(points[0].y, 0.0f) << "a rate of 0 shows the whole height";
    EXPECT_FLOAT_EQ(points[1].y, 1.0f);
    t->setPercentage(150);
    EXPECT_FLOAT_EQ(t->getPercentage(), 100);
    t->setPercentage(-5);
    EXPECT_FLOAT_EQ(t->getPercentage(), 0);

    // The clamping checks left the timer at 0, which draws nothing; the whole sprite must show
    // again before its top left pixel can reveal the opacity. Red 255 at opacity 128 over black
    // gives about 128.
    t->setPercentage(100);
    t->setOpacity(128);
    frame();
    EXPECT_NEAR(at(50, 70)[0], 128, 2) << "the timer's opacity reaches the drawn sprite";
}
