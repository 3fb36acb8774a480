// The bar gauge: its share of the maximum, ignored values, and the fill direction by image shape.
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
    EXPECT_EQ(bar->getContentSize(), bar->GetProgressTimer()->getContentSize());
}

TEST_F(ProgressBarTest, WideImagesFillFromTheLeftOthersFromTheBottom) {
    ProgressBar* wide = ProgressBar::create("", "character_hp_bar.png", 1.f, false);
    ProgressBar* tall = ProgressBar::create("", "scrollbar.png", 1.f, false);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(wide->GetProgressTimer()->getMidpoint(), engine::CCPoint(0, 0.5f));
    EXPECT_EQ(wide->GetProgressTimer()->getBarChangeRate(), engine::CCPoint(1, 0));
    EXPECT_EQ(tall->GetProgressTimer()->getMidpoint(), engine::CCPoint(0.5f, 0));
    EXPECT_EQ(tall->GetProgressTimer()->getBarChangeRate(), engine::CCPoint(0, 1));
}

}  // namespace
