// The pip bar with the shop's pearl and dent pips from the interface sheet, and the burst a bar can
// play where a pip empties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/UI/DiscreteProgressBar.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

// No scene runs here: the bar updates its pips inside SetValue, so the tests read the sprites
// straight after the call without drawing a frame.
class PipBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        testsupport::ResetScreenUtils();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
    }
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
    }
    // The next pips use the same dent image as the empty ones, so the tests tell the two apart by
    // the list a pip is in, not by its picture.
    static DiscreteProgressBarDesc Desc(int count) {
        DiscreteProgressBarDesc desc;
        desc.pipCount = count;
        desc.spacing = 1.f;
        desc.filledFrame = "Shop/shop_pearl.png";
        desc.emptyFrame = "Shop/shop_dent.png";
        desc.nextFrame = "Shop/shop_dent.png";
        return desc;
    }
    // Gives one flag per pip in index order, so a whole row can be compared at once.
    static std::vector<bool> Shown(const std::vector<DiscreteProgressBar::Pip>& pips) {
        std::vector<bool> shown;
        for (const auto& pip : pips) shown.push_back(pip.sprite->isVisible());
        return shown;
    }
    engine::NullRenderer m_renderer;
};

TEST_F(PipBarTest, PipsShowByValueAndNextRange) {
    DiscreteProgressBarDesc desc = Desc(5);
    desc.nextBound = 4;
    DiscreteProgressBar* bar = DiscreteProgressBar::create(desc);
    ASSERT_NE(bar, nullptr);
    // Fatal, because the lines below index pips 0 to 4 and would read past the end if the sheet
    // had given no sprites.
    ASSERT_EQ(bar->GetFilledPips().size(), 5u) << "interface sheet not loaded";
    EXPECT_EQ(Shown(bar->GetFilledPips()), std::vector<bool>(5, false));
    bar->SetValue(2);
    // With value 2 and next bound 4, pips 0 and 1 are filled, 2 and 3 are next, and 4 is empty.
    // Each index shows in exactly one list.
    EXPECT_EQ(Shown(bar->GetFilledPips()), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Shown(bar->GetNextPips()), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(Shown(bar->GetEmptyPips()), (std::vector<bool>{false, false, false, false, true}));

    // Evenly spaced by the pip's width plus the spacing, centred on the bar.
    const float w = bar->GetFilledPips()[0].sprite->getContentSize().width;
    const float g = 1.f * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode) + w;
    // Pip i stands at w / 2 - 2.5 * g + i * g, where 2.5 is half of the five pips. With w = 10 and
    // g = 11 the first is at -22.5 and the last at 21.5.
    EXPECT_FLOAT_EQ(bar->GetFilledPips()[0].position.x, w * 0.5f - 2.5f * g);
    EXPECT_FLOAT_EQ(bar->GetFilledPips()[4].position.x - bar->GetFilledPips()[3].position.x, g);

    // Values outside 0 to 5 are harmless: 9 fills every pip and -1 fills none.
    bar->SetValue(9);
    EXPECT_EQ(Shown(bar->GetFilledPips()), std::vector<bool>(5, true));
    bar->SetValue(-1);
    EXPECT_EQ(Shown(bar->GetFilledPips()), std::vector<bool>(5, false));
}

TEST_F(PipBarTest, KeptEmptyPipsStayAndNoCountBuildsNothing) {
    DiscreteProgressBarDesc desc = Desc(3);
    desc.keepEmptyPips = true;
    // Without a frame name no next pips are built at all, so that list is empty instead of hidden.
    desc.nextFrame.clear();
    DiscreteProgressBar* bar = DiscreteProgressBar::create(desc);
    bar->SetValue(3);
    // Even at full value the dents stay visible beneath the filled pips.
    EXPECT_EQ(Shown(bar->GetEmptyPips()), std::vector<bool>(3, true));
    EXPECT_TRUE(bar->GetNextPips().empty());
    EXPECT_EQ(bar->GetBackground(), nullptr);

    DiscreteProgressBar* none = DiscreteProgressBar::create(Desc(0));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetFilledPips().empty());
    // A bar without pips must accept a value and touch no sprite.
    none->SetValue(2);
}

TEST_F(PipBarTest, ABurstPlaysOnTheLastPipThatEmptiesAndNeverWhenTheBarIsBuiltOrFills) {
    DiscreteProgressBarDesc desc = Desc(4);
    desc.particleFile = "particles/crystal_pick.plist";
    DiscreteProgressBar* bar = DiscreteProgressBar::create(desc);
    ASSERT_NE(bar, nullptr);
    ParticleSystemQuad* burst = bar->GetParticles();
    ASSERT_NE(burst, nullptr) << "particle file not found";
    EXPECT_FALSE(burst->isVisible()) << "building the bar bursts nothing";
    bar->SetValue(4);
    EXPECT_FALSE(burst->isVisible()) << "pips that fill burst nothing";

    // Three pips empty at once: the burst is on the last of them.
    bar->SetValue(1);
    // Going from 4 to 1 empties indices 1, 2 and 3, and the burst goes to the highest, 3.
    EXPECT_TRUE(burst->isVisible());
    EXPECT_EQ(burst->getPosition(), bar->GetFilledPips()[3].position);
    // From 1 to 3 only fills pips, so the burst keeps its place. The step to 2 then empties index
    // 2 and moves it there.
    bar->SetValue(3);
    EXPECT_EQ(burst->getPosition(), bar->GetFilledPips()[3].position) << "filling again leaves it where it was";
    bar->SetValue(2);
    EXPECT_EQ(burst->getPosition(), bar->GetFilledPips()[2].position);

    // The same description without a file: emptying all four pips must work with no burst to move.
    desc.particleFile.clear();
    DiscreteProgressBar* plain = DiscreteProgressBar::create(desc);
    plain->SetValue(4);
    plain->SetValue(0);
    EXPECT_EQ(plain->GetParticles(), nullptr) << "no particle file, no burst";
}

}  // namespace
