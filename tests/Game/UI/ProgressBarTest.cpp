// The bar gauge: its share of the maximum, ignored values, the fill direction by image shape, and
// how it stands on its background.
#include <gtest/gtest.h>

#include <string>

#include "Engine/engine.h"
#include "Game/UI/ProgressBar.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
    }
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
    }
    engine::NullRenderer m_renderer;
};

TEST_F(ProgressBarTest, ShowsItsShareAndIgnoresValuesOutsideTheRange) {
    ProgressBar* bar = ProgressBar::create("", "character_hp_bar.png", 50.f, false);
    ASSERT_NE(bar, nullptr);
    bar->SetValue(12.5f);
    EXPECT_FLOAT_EQ(bar->GetProgressTimer()->getPercentage(), 25.f);
    bar->SetValue(50.f);
    EXPECT_FLOAT_EQ(bar->GetProgressTimer()->getPercentage(), 100.f);
    bar->SetValue(60.f);
    bar->SetValue(-1.f);
    EXPECT_FLOAT_EQ(bar->GetProgressTimer()->getPercentage(), 100.f);
    // Without a background the gauge is the bar's size, the bar centred, the position its centre.
    EXPECT_EQ(bar->getContentSize(), bar->GetProgressTimer()->getContentSize());
    EXPECT_EQ(bar->GetProgressTimer()->getPosition(),
              engine::CCPoint(bar->getContentSize().width / 2, bar->getContentSize().height / 2));
    EXPECT_EQ(bar->getAnchorPoint(), engine::CCPoint(0.5f, 0.5f));

    // Owners change the maximum and then set the value.
    bar->maximum = 200.f;
    bar->SetValue(150.f);
    EXPECT_FLOAT_EQ(bar->GetProgressTimer()->getPercentage(), 75.f);
    // A maximum of 0 shows an empty bar rather than 0 / 0.
    bar->maximum = 0.f;
    bar->SetValue(0.f);
    EXPECT_FLOAT_EQ(bar->GetProgressTimer()->getPercentage(), 0.f);
}

TEST_F(ProgressBarTest, TheBarIsCentredOnItsBackgroundBehindOrInFront) {
    // A 43 x 128 background around a 34 x 119 bar.
    for (bool inFront : {false, true}) {
        SCOPED_TRACE(inFront);
        ProgressBar* bar = ProgressBar::create("Achievements/progress_background.png",
                                               "Achievements/progress_foreground.png", 10.f, inFront);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->GetBackground(), nullptr);
        EXPECT_EQ(bar->getContentSize(), engine::CCSize(43, 128));
        EXPECT_EQ(bar->GetBackground()->getPosition(), engine::CCPoint(21.5f, 64));
        EXPECT_EQ(bar->GetProgressTimer()->getPosition(), engine::CCPoint(21.5f, 64));
        EXPECT_EQ(bar->GetBackground()->getZOrder(), inFront ? 2 : 0);
        EXPECT_EQ(bar->GetProgressTimer()->getZOrder(), 1);
        EXPECT_FLOAT_EQ(bar->GetProgressTimer()->getPercentage(), 0.f);
        EXPECT_TRUE(bar->isCascadeOpacityEnabled());
    }
    // A missing bar frame gives no gauge; a missing background a gauge without one.
    EXPECT_EQ(ProgressBar::create("", "no_such_frame.png", 1.f, false), nullptr);
    ProgressBar* bare = ProgressBar::create("no_such_frame.png", "character_hp_bar.png", 1.f, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetBackground(), nullptr);
}

TEST_F(ProgressBarTest, WideImagesFillFromTheLeftOthersFromTheBottom) {
    ProgressBar* wide = ProgressBar::create("", "character_hp_bar.png", 1.f, false);
    ProgressBar* tall = ProgressBar::create("", "scrollbar.png", 1.f, false);
    ProgressBar* square = ProgressBar::create("", "check.png", 1.f, false);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(tall, nullptr);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetProgressTimer()->getMidpoint(), engine::CCPoint(0.5f, 0));
    EXPECT_EQ(wide->GetProgressTimer()->getMidpoint(), engine::CCPoint(0, 0.5f));
    EXPECT_EQ(wide->GetProgressTimer()->getBarChangeRate(), engine::CCPoint(1, 0));
    EXPECT_EQ(tall->GetProgressTimer()->getMidpoint(), engine::CCPoint(0.5f, 0));
    EXPECT_EQ(tall->GetProgressTimer()->getBarChangeRate(), engine::CCPoint(0, 1));
}

}  // namespace
