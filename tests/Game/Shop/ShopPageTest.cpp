// The shop page and its category tabs: its buttons and the boosts by the mode it was opened in, the
// category remembered from one visit to the next, switching sub-categories, leaving through the back
// key in every mode, a popup's close refreshing without replaying the tutorial, and the first visit's
// two-step tutorial with the tabs demonstrating themselves.
#include <string>

#include "Game/Shop/ShopCategory.h"
#include "Game/Shop/ShopMenu.h"
#include "Game/Shop/ShopTutorialFrame.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/ScrollingList.h"
#include "Game/Utils/ScreenUtils.h"
#include "ShopFixture.h"

using namespace game;

namespace {

class ShopPageTest : public shoptest::ShopTest {
protected:
    ShopMenu* Page() const { return dynamic_cast<ShopMenu*>(shop->GetPageById(ShopScene::kPageShop)); }
    // A new launch's shop scene, built from the stored settings.
    void Rebuild() {
        ShopScene::DestroyInstance();
        director()->popToRootScene();
        Step();
        shop = ShopScene::Instance();
        shop->LoadStep(0);
        shop->SetEnvironment(ShopScene::kModeMainMenu, LevelLast, -1);
        director()->replaceScene(shop);
        Step();
    }
};

TEST_F(ShopPageTest, TheButtonsAndTheBoostsFollowTheModeTheShopWasOpenedIn) {
    struct Case {
        int mode;
        bool back, resume, boosts;
    } cases[] = {
        {ShopScene::kModeMainMenu, true, false, false},
        {ShopScene::kModeBeforeSurvival, false, true, false},
        {ShopScene::kModeBeforeAdventure, false, true, true},
        {ShopScene::kModeRunStart, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Open(ShopScene::kPageShop, c.mode);
        ShopMenu* page = Page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBackButton()->isVisible(), c.back);
        EXPECT_EQ(page->GetResumeButton()->isVisible(), c.resume);
        ShopCategory* upgrades = page->GetCategory(ShopCategoryUpgrades);
        EXPECT_EQ(upgrades->FindTab(SubcategoryBoosts)->toggle->isVisible(), c.boosts);
        if (c.mode == ShopScene::kModeBeforeAdventure) {
            EXPECT_EQ(page->GetCurrentCategory(), upgrades);
            EXPECT_EQ(upgrades->GetCurrentTab(), upgrades->FindTab(SubcategoryBoosts));
        }
        // The back key leaves in every mode, the back button shown or not.
        int closed = 0;
        shop->SetCloseCallback([&closed] { ++closed; });
        shop->OnBackKey();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(page->IsActive());
    }
}

TEST_F(ShopPageTest, TheSelectedCategoryIsRememberedAndAnUnknownOneOpensTheLowest) {
    Open(ShopScene::kPageShop);
    ShopMenu* page = Page();
    ShopCategory* upgrades = page->GetCategory(ShopCategoryUpgrades);
    ASSERT_EQ(page->GetCurrentCategory(), page->GetCategory(ShopCategoryInventory));
    Tap(upgrades);
    StepSeconds(0.5f);
    EXPECT_EQ(page->GetCurrentCategory(), upgrades);
    EXPECT_EQ(GameSettings::Instance().GetSelectedCategory(), ShopCategoryUpgrades);
    EXPECT_FALSE(upgrades->isEnabled());  // a selected tab cannot be tapped
    EXPECT_TRUE(page->GetCategory(ShopCategoryInventory)->isEnabled());

    Rebuild();
    shop->ShowPage(ShopScene::kPageShop);
    Step();
    EXPECT_EQ(Page()->GetCurrentCategory(), Page()->GetCategory(ShopCategoryUpgrades));

    GameSettings::Instance().SetSelectedCategory(static_cast<EShopCategory>(7));
    Rebuild();
    shop->ShowPage(ShopScene::kPageShop);
    Step();
    EXPECT_EQ(Page()->GetCurrentCategory(), Page()->GetCategory(ShopCategoryInventory));
    EXPECT_EQ(GameSettings::Instance().GetSelectedCategory(), ShopCategoryInventory);
}

TEST_F(ShopPageTest, AnotherSubcategoryTakesTheListsPlaceAndHidingOneClosesTheColumn) {
    Open(ShopScene::kPageShop, ShopScene::kModeBeforeAdventure);
    ShopCategory* upgrades = Page()->GetCurrentCategory();
    ASSERT_EQ(upgrades, Page()->GetCategory(ShopCategoryUpgrades));
    ShopSubcategoryTab* boosts = upgrades->FindTab(SubcategoryBoosts);
    ShopSubcategoryTab* character = upgrades->FindTab(SubcategoryCharacter);
    ShopSubcategoryTab* powerups = upgrades->FindTab(SubcategoryPowerups);
    ASSERT_EQ(upgrades->GetCurrentTab(), boosts);
    const engine::CCPoint firstToggle = boosts->toggle->getPosition();
    const engine::CCPoint secondToggle = character->toggle->getPosition();

    Tap(boosts->toggle);  // the current one: nothing
    EXPECT_EQ(upgrades->GetCurrentTab(), boosts);
    Tap(character->toggle);
    ASSERT_EQ(upgrades->GetCurrentTab(), character);
    EXPECT_EQ(character->list->getPosition(), boosts->list->getPosition());
    EXPECT_TRUE(character->list->isVisible());
    EXPECT_FALSE(boosts->list->isVisible());
    EXPECT_FALSE(boosts->list->touchEnabled);
    EXPECT_FALSE(character->toggle->isEnabled());

    // Hidden while shown, the boosts' place goes to the next toggles.
    upgrades->SetSubcategoryVisible(SubcategoryBoosts, false, true);
    EXPECT_FALSE(boosts->toggle->isVisible());
    EXPECT_EQ(upgrades->GetCurrentTab(), character);
    EXPECT_EQ(character->toggle->getPosition(), firstToggle);
    EXPECT_EQ(powerups->toggle->getPosition(), secondToggle);
}

TEST_F(ShopPageTest, AClosedPopupRefreshesThePageWithoutReplayingTheTutorial) {
    GameSettings::Instance().SetShopTutorial(true);
    Rebuild();
    shop->ShowPage(ShopScene::kPageShop);
    StepSeconds(1.f);
    ShopTutorialFrame* frame = Page()->GetTutorialFrame();
    ASSERT_NE(frame, nullptr);
    Tap(frame->GetAcceptButton());
    ASSERT_EQ(frame->GetStep(), 1);
    const engine::CCPoint place = frame->getPosition();

    ASSERT_TRUE(PopupWindow::Open(MessageBox::create("?", MessageBox::kTypeAccept, 1.f)));
    SettlePopup();
    Tap(frame->GetAcceptButton());  // under the popup: nothing
    EXPECT_EQ(frame->GetStep(), 1);
    shop->OnBackKey();
    SettlePopup();
    EXPECT_TRUE(Page()->IsActive());
    EXPECT_EQ(frame->GetStep(), 1);
    EXPECT_EQ(frame->getPosition(), place);
}

class ShopTutorialTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        tutorial = true;
        ShopTest::SetUp();
    }
    ShopMenu* Page() const { return dynamic_cast<ShopMenu*>(shop->GetPageById(ShopScene::kPageShop)); }
};

TEST_F(ShopTutorialTest, TheFirstVisitSlidesInTheFrameAndEachTabDemonstratesItselfInTurn) {
    ShopMenu* page = Page();
    ASSERT_NE(page, nullptr);
    ShopTutorialFrame* frame = page->GetTutorialFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), page);
    Open(ShopScene::kPageShop);

    // Step 0: the frame comes from 500 points to the left; the outfits demonstrate themselves.
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float startX = frame->getPositionX();
    StepSeconds(0.9f);
    EXPECT_NEAR(frame->getPositionX() - startX, 500.f * sx, 1.f);
    EXPECT_EQ(frame->GetStep(), 0);
    EXPECT_EQ(std::string(frame->GetLabel()->getString()), TextManager::Instance().Text(4, 0));
    ShopCategory* outfits = page->GetCategory(ShopCategoryInventory);
    ASSERT_EQ(page->GetCurrentCategory(), outfits);
    EXPECT_TRUE(outfits->IsDemonstrating());
    EXPECT_FALSE(page->GetMenu()->touchFlag);  // the category tabs cannot be tapped
    // The current sub-category moves on every 1.5 s and wraps to the first.
    std::vector<EShopSubcategory> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(outfits->GetCurrentTab()->subcategory);
        StepSeconds(1.5f);
    }
    EXPECT_EQ(seen, (std::vector<EShopSubcategory>{SubcategoryHelmets, SubcategoryArmor, SubcategoryGloves,
                                                   SubcategoryBoots, SubcategoryWeapons, SubcategoryHelmets}));

    // Step 1: the upgrades take over.
    Tap(frame->GetAcceptButton());
    EXPECT_EQ(frame->GetStep(), 1);
    EXPECT_EQ(std::string(frame->GetLabel()->getString()), TextManager::Instance().Text(4, 1));
    ShopCategory* upgrades = page->GetCategory(ShopCategoryUpgrades);
    EXPECT_EQ(page->GetCurrentCategory(), upgrades);
    EXPECT_FALSE(outfits->IsDemonstrating());
    EXPECT_TRUE(upgrades->IsDemonstrating());
    StepSeconds(0.5f);

    // Step 2: the end: stored, the frame slides out, the tabs answer again.
    const float placeX = frame->getPositionX();
    Tap(frame->GetAcceptButton());
    EXPECT_FALSE(GameSettings::Instance().GetShopTutorial());
    EXPECT_FALSE(upgrades->IsDemonstrating());
    EXPECT_TRUE(page->GetMenu()->touchFlag);
    StepSeconds(0.9f);
    EXPECT_NEAR(placeX - frame->getPositionX(), 500.f * sx, 1.f);
    const EShopSubcategory current = upgrades->GetCurrentTab()->subcategory;
    StepSeconds(2.f);
    EXPECT_EQ(upgrades->GetCurrentTab()->subcategory, current);  // no more demonstration

    // Shown again, the frame starts over from the first text.
    frame->Start();
    EXPECT_EQ(frame->GetStep(), 0);
    EXPECT_EQ(std::string(frame->GetLabel()->getString()), TextManager::Instance().Text(4, 0));
}

// Gone through and left at once, before its frame has slid out: the page is taken off the scene
// (which stops its actions) and, before the next level, shown anew. The frame stands over the
// hero's preview no more.
TEST_F(ShopTutorialTest, AFinishedTutorialStaysAwayWhenThePageLeftBeforeItsFrameSlidOut) {
    ShopMenu* page = Page();
    ASSERT_NE(page, nullptr);
    Open(ShopScene::kPageShop, ShopScene::kModeBeforeSurvival);
    StepSeconds(0.9f);
    ShopTutorialFrame* frame = page->GetTutorialFrame();
    ASSERT_NE(frame, nullptr);
    Tap(frame->GetAcceptButton());
    StepSeconds(0.5f);
    Tap(frame->GetAcceptButton());
    ASSERT_FALSE(GameSettings::Instance().GetShopTutorial());
    Step();
    Open(ShopScene::kPageShop, ShopScene::kModeBeforeAdventure);
    StepSeconds(1.f);
    const engine::CCRect box = ScreenUtils::NodeWorldBox(frame);
    const engine::CCSize screen = director()->getVisibleSize();
    const bool onScreen = box.getMaxX() > 0.f && box.getMinX() < screen.width && box.getMaxY() > 0.f &&
                          box.getMinY() < screen.height;
    EXPECT_FALSE(frame->isVisible() && frame->getParent() != nullptr && onScreen)
        << "the frame stands at " << box.getMinX() << ".." << box.getMaxX();
}

}  // namespace
