// The shop scene: its hero preview in front of the world last played, built once per world, the
// preview's run-stop-strike cycle, and its pages: one on stage at a time, hidden under a popup,
// leaving through the page's back handler.
#include <string>
#include <vector>

#include "Game/Assets/TextureManager.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Shop/ShopMenu.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/UI/MessageBox.h"
#include "ShopFixture.h"

using namespace game;

namespace {

// A page of another layer, as the menus add theirs.
class TestPage : public BaseMenuPage {
public:
    static TestPage* create() {
        auto* page = new TestPage();
        page->init();
        page->autorelease();
        return page;
    }
    void Show(int mode, bool reshow) override {
        BaseMenuPage::Show(mode, reshow);
        shows.push_back(reshow);
    }
    void OnBack() override { CallBackHandler(); }
    inline static std::vector<bool> shows;
};

const bool s_testPage = ShopScene::RegisterPage(ShopScene::kPageOptions, [](int) -> BaseMenuPage* {
    return TestPage::create();
});

class ShopSceneTest : public shoptest::ShopTest {};

TEST_F(ShopSceneTest, ThePreviewShowsTheHeroInFrontOfTheLastSurvivalWorldAndIsBuiltOncePerWorld) {
    FTCCharacter* hero = shop->GetHeroPreview();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), shop);
    EXPECT_EQ(hero->getZOrder(), ShopScene::kHeroZ);
    EXPECT_FLOAT_EQ(hero->getScale(), 1.3f);
    EXPECT_EQ(hero->GetState().name, "running_stand");
    // A fresh profile last ran in the city.
    EXPECT_EQ(shop->GetLevelType(), LevelCity);
    EXPECT_EQ(shop->GetBackgroundKind(), 1);
    ASSERT_NE(shop->GetBackground(), nullptr);
    EXPECT_EQ(shop->GetBackground()->getParent(), shop);
    ASSERT_NE(shop->GetDecoration(), nullptr);
    EXPECT_FLOAT_EQ(shop->GetDecoration()->getScale(), 1.4f);

    const int builds = shop->GetBackgroundBuilds();
    shop->SetEnvironment(ShopScene::kModeMainMenu, LevelLast, -1);
    shop->SetEnvironment(ShopScene::kModeMainMenu, LevelCity, -1);
    EXPECT_EQ(shop->GetBackgroundBuilds(), builds);
    shop->SetEnvironment(ShopScene::kModeBeforeSurvival, LevelSwamp, -1);
    EXPECT_EQ(shop->GetBackgroundBuilds(), builds + 1);
    EXPECT_EQ(shop->GetBackgroundKind(), 3);
    EXPECT_EQ(shop->GetMode(), ShopScene::kModeBeforeSurvival);
    // A world without a sheet keeps the kind and builds the background again, from the swamp's
    // pictures: the swamp's sheet stays in the zone group, where the next world's load releases it.
    shop->SetEnvironment(ShopScene::kModeMainMenu, LevelCommon, -1);
    EXPECT_EQ(shop->GetBackgroundKind(), 3);
    EXPECT_EQ(shop->GetBackgroundBuilds(), builds + 2);
    const ResourceList* zoneSheets = TextureManager::Instance().GetGroup(2);
    ASSERT_NE(zoneSheets, nullptr);
    EXPECT_EQ(zoneSheets->names, std::vector<std::string>{"swamp"});
    shop->SetEnvironment(ShopScene::kModeBeforeSurvival, LevelCave, -1);
    EXPECT_EQ(zoneSheets->names, std::vector<std::string>{"cave"});
}

TEST_F(ShopSceneTest, ThePreviewRunsSevenSecondsThenStandsAndStrikesAtHalfSpeed) {
    Open(ShopScene::kPageOptions);
    FTCCharacter* hero = shop->GetHeroPreview();
    ASSERT_NE(hero, nullptr);
    StepSeconds(6.8f);
    EXPECT_EQ(hero->GetState().name, "running_stand");
    StepSeconds(0.4f);
    EXPECT_EQ(hero->GetState().name, "walking_battle_idle");
    StepSeconds(3.2f);
    const std::string strike = hero->GetState().name;
    EXPECT_TRUE(strike == "running_stand_attack" || strike == "running_stand_attack_b" ||
                strike == "running_stand_attack_c")
        << strike;
    EXPECT_FLOAT_EQ(hero->GetState().speed, 2.0f);
    // The strike ends in the battle pose at normal speed.
    for (int i = 0; i < 600 && hero->GetState().name == strike; ++i) Step();
    EXPECT_EQ(hero->GetState().name, "walking_battle_idle");
    EXPECT_FLOAT_EQ(hero->GetState().speed, 1.0f);
}

TEST_F(ShopSceneTest, OnePageIsOnStageAtATimeAndPopupsHideIt) {
    TestPage::shows.clear();
    Open(ShopScene::kPageShop);
    BaseMenuPage* shopPage = shop->GetPageById(ShopScene::kPageShop);
    ASSERT_NE(dynamic_cast<ShopMenu*>(shopPage), nullptr);
    EXPECT_EQ(shop->GetCurrentPage(), shopPage);
    EXPECT_EQ(shopPage->getParent(), shop);
    EXPECT_EQ(shopPage->getZOrder(), ShopScene::kPageZ);
    EXPECT_TRUE(shopPage->IsActive());

    shop->ShowPage(ShopScene::kPageOptions);
    BaseMenuPage* options = shop->GetPageById(ShopScene::kPageOptions);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(shopPage->getParent(), nullptr);  // the scene keeps it for the next visit
    EXPECT_EQ(options->getParent(), shop);
    EXPECT_EQ(options->GetSceneMode(), ShopScene::kModeMainMenu);
    ASSERT_EQ(TestPage::shows, std::vector<bool>{false});

    ASSERT_TRUE(PopupWindow::Open(MessageBox::create("?", MessageBox::kTypeAccept, 1.f)));
    EXPECT_FALSE(options->IsActive());
    SettlePopup();
    shop->OnBackKey();  // closes the popup, not the page
    SettlePopup();
    EXPECT_TRUE(options->IsActive());
    EXPECT_EQ(TestPage::shows, (std::vector<bool>{false, true}));
    // An unknown page changes nothing.
    shop->ShowPage(42);
    EXPECT_EQ(shop->GetCurrentPage(), options);
}

TEST_F(ShopSceneTest, TheBackKeyLeavesThroughTheCloseCallbackOnce) {
    Open(ShopScene::kPageOptions);
    int closed = 0;
    shop->SetCloseCallback([&closed] { ++closed; });
    shop->OnBackKey();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shop->GetCurrentPage()->IsActive());
    shop->OnBackKey();  // the callback was for one visit
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopSceneTest, WithoutACloseCallbackLeavingPopsTheShopOffTheStack) {
    engine::CCScene* below = engine::CCScene::create();
    director()->runWithScene(below);
    Step();
    director()->pushScene(shop);
    Step();
    Open(ShopScene::kPageOptions);
    ASSERT_EQ(director()->getRunningScene(), shop);
    shop->OnBackKey();
    Step();
    EXPECT_EQ(director()->getRunningScene(), below);
}

TEST_F(ShopSceneTest, TheShopLinesWaitForTheSceneToLoad) {
    ShopScene::DestroyInstance();
    ShopScene* fresh = ShopScene::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsLoaded());
    fresh->RefreshCharacterInfo();
    fresh->RefreshCrystals();
    fresh->OnBackKey();
    EXPECT_EQ(fresh->GetCurrentPage(), nullptr);
    shop = fresh;
}

}  // namespace
