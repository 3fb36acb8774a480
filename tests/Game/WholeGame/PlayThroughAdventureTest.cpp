// The shop and the adventure map played from a first launch: a helmet bought with the starting
// crystals and put on, the crystals power-up's first level bought with the rest, the world map, the first level's goals in its detail popup, its story
// scene, the level played by the level bot to its end totem with the helmet on the hero, the
// goals counted on the end-of-level menu, and the next level opened from there. A second launch
// keeps the helmet, the upgrade, the crystals and the level's stars.
#include <gtest/gtest.h>

#include "Game/Assets/FTCSprite.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Hero/Character.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/FlagSprite.h"
#include "Game/UI/TouchArea.h"
#include "Game/Menus/LevelDetailPopup.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/LevelProgress.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/MapLayer.h"
#include "Game/Shop/ShopCategory.h"
#include "Game/Shop/ShopNodeOutfit.h"
#include "Game/Shop/ShopNodeUpgrade.h"
#include "Game/UI/ScrollingList.h"
#include "Game/WholeGame/PlayThrough.h"

namespace {

using namespace playthrough;

// Both the row search and the catalogue lookups use this id, so the button tapped, the price
// checked and the level counted belong to one item.
constexpr int kCrystalUpgradeItem = 610;  // the crystals power-up: its first level for 250

// Null unless the shop is the running scene and shows its main page. The ready tests below wait on
// that null, while the acts and done tests use the result unchecked because readiness has already
// held.
game::ShopCategory* UpgradesTab() {
    game::ShopMenu* page = ShopPage();
    return page != nullptr ? page->GetCategory(game::ShopCategoryUpgrades) : nullptr;
}

// Finds the row by item id, not by its place in the list, and looks it up afresh on each call, so
// no step holds a pointer to a row across frames. Gives null when the shop page, the tab, the
// power-ups list or the row is absent.
game::ShopNodeUpgrade* CrystalUpgradeRow() {
    game::ShopCategory* tab = UpgradesTab();
    game::ShopSubcategoryTab* powerups = tab != nullptr ? tab->FindTab(game::SubcategoryPowerups) : nullptr;
    if (powerups == nullptr) return nullptr;
    for (const auto& item : powerups->list->GetItems())
        if (auto* row = dynamic_cast<game::ShopNodeUpgrade*>(item.node); row != nullptr && row->GetItem().id == kCrystalUpgradeItem)
            return row;
    return nullptr;
}

// Whether some part of the figure shows a frame of the skin.
bool Wears(game::FTCCharacter* figure, const std::string& skin) {
    // No figure counts as not wearing it, so the check fails instead of crashing.
    if (figure == nullptr) return false;
    // A prefix test: a skin "abc" matches a frame "abc_1" but not "x_abc". An empty skin would
    // match the first part, so the test asserts that the skin is not empty before it trusts these
    // results.
    for (const auto& [name, part] : figure->GetParts())
        if (part->GetFrameName().rfind(skin, 0) == 0) return true;
    return false;
}

game::MapLayer* Map() {
    auto* scene = RunningAs<game::AdventureScene>();
    return scene != nullptr ? scene->GetMap() : nullptr;
}

// The index counts from zero. InLevel also requires the level to be the running scene, so this
// stays false while the pre-level shop is up, even if the session already names that level.
bool InAdventureLevel(int index) { return InLevel() && game::LevelSession::Instance().GetAdventureLevelIndex() == index; }

// Null until the menu is shown and the level is finished, so a menu opened in the middle of a
// level does not pass for the end. The cast then leaves out every menu that is not the adventure
// one.
game::AdvInGameMenuLayer* EndMenu() {
    game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
    if (level == nullptr || !level->GetMenus().IsMenuShown() || !level->GetMenus().IsLevelFinished()) return nullptr;
    return dynamic_cast<game::AdvInGameMenuLayer*>(level->GetMenus().GetInGameMenu());
}

// The steps are only queued here; they play inside Run. Their lambdas write to this function's
// locals by reference, so those locals must outlive Run and hold nothing useful before it returns.
TEST_F(PlayThrough, AHelmetBoughtAndWornThenTheFirstLevelPlayedToItsTotemOpensTheNext) {
    // The catalogues are read at launch.
    std::string skin;
    // A lambda, so the lookup happens when a step or check calls it, not while the steps are being
    // queued before the launch.
    auto helmet = [] { return game::ShopCatalogue::Instance().GetItem(kFirstHelmetItem); };
    auto* player = new Player(m_pictures);
    // A pure wait: the act does nothing and done holds at once, so the step ends when the page has
    // been there for kSettle frames in a row.
    player->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
    int crystalsBefore = 0;
    player->Add({"the shop button", [] { return MainPage() != nullptr; },
                 [&, player] {
                     // Both are read before the tap, while nothing has been bought. The skin is
                     // found through the item's main product, as the equipment catalogue is
                     // indexed by product and not by shop item.
                     crystalsBefore = game::Inventory::Instance().GetCount(game::ProductCrystals);
                     skin = game::EquipmentCatalogue::Instance()[helmet().GetMainProductId()].GetSkin();
                     player->Tap(MainPage()->GetShopButton());
                 },
                 [] { return ShopPage() != nullptr; }});
    // Adds four steps and leaves the helmets list open, which the next step relies on: it uses
    // HelmetRow() without a null test.
    AddHelmetPurchaseSteps(player);
    int crystalsAfterPurchase = 0;
    player->Add({"put it on", [] { return HelmetRow()->GetEquipButton()->isVisible(); },
                 [&, player] {
                     crystalsAfterPurchase = game::Inventory::Instance().GetCount(game::ProductCrystals);
                     player->Tap(HelmetRow()->GetEquipButton());
                 },
                 [] { return HelmetRow()->IsWorn(); }});
    player->Add({"the upgrades tab", [] { return UpgradesTab() != nullptr; }, [=] { player->Tap(UpgradesTab()); },
                 [] { return ShopPage()->GetCurrentCategory() == UpgradesTab(); }});
    player->Add({"the power-ups", [] { return UpgradesTab() != nullptr; },
                 [=] { player->Tap(UpgradesTab()->FindTab(game::SubcategoryPowerups)->toggle); },
                 [] {
                     // No list may be open yet, so null is tested before the subcategory is
                     // compared.
                     game::ShopSubcategoryTab* tab = UpgradesTab()->GetCurrentTab();
                     return tab != nullptr && tab->subcategory == game::SubcategoryPowerups;
                 }});
    // The inventory's count of this product is the upgrade's level: 1 after the first purchase.
    auto crystalUpgrade = [] { return game::ShopCatalogue::Instance().GetItem(kCrystalUpgradeItem).GetMainProductId(); };
    int crystalsAfterUpgrade = 0;
    player->Add({"the crystals power-up's first level",
                 [] { return CrystalUpgradeRow() != nullptr && CrystalUpgradeRow()->GetBuyButton()->isVisible(); },
                 [=] { player->Tap(CrystalUpgradeRow()->GetBuyButton()); },
                 [&, crystalUpgrade] {
                     // The player calls done repeatedly, so this is overwritten each time; the
                     // value that stays is from the call that saw the purchase go through.
                     crystalsAfterUpgrade = game::Inventory::Instance().GetCount(game::ProductCrystals);
                     return game::Inventory::Instance().GetCount(crystalUpgrade()) == 1;
                 }});
    bool previewWears = false;
    player->Add({"back to the menu", [] { return ShopPage() != nullptr; },
                 [&, player] {
                     // Looked at before the tap, while the shop scene that holds the preview is
                     // still the current one.
                     previewWears = Wears(game::ShopScene::Current()->GetHeroPreview(), skin);
                     player->Tap(ShopPage()->GetBackButton());
                 },
                 [] { return MainPage() != nullptr; }});
    player->Add({"the adventure card", [] { return MainPage() != nullptr; },
                 [=] { player->Tap(MainPage()->GetAdventureCard()); }, [] { return Map() != nullptr; }});
    bool goalsInDetail = false;
    player->Add({"the first level's banner", [] { return Map() != nullptr && !Map()->GetBanners().empty(); },
                 [=] { player->TapAt(Map()->GetBanners()[0]->GetBannerArea(), engine::CCPointZero); },
                 [&] {
                     // The step is over as soon as the popup is up, whether or not it shows goals.
                     // Missing goals therefore fail their own check at the end and do not stall
                     // the run.
                     game::LevelDetailPopup* detail = dynamic_cast<game::LevelDetailPopup*>(Popup());
                     goalsInDetail = detail != nullptr && detail->GetGoals() != nullptr && detail->GetGoals()->isVisible();
                     return detail != nullptr;
                 }});
    player->Add({"play", [] { return dynamic_cast<game::LevelDetailPopup*>(Popup()) != nullptr; },
                 [=] { player->Tap(Popup()->GetButtonMenu()->getChildByTag(game::PopupButtonResume)); },
                 [] { return RunningAs<game::IntroScene>() != nullptr; }});
    // The story plays for a while; a touch anywhere skips the rest, as a player in a hurry does.
    player->Add({"the story scene", [] { return RunningAs<game::IntroScene>() != nullptr; },
                 [=] { player->Tap(RunningAs<game::IntroScene>()); },
                 [] { return ShopPage() != nullptr; }, 60 * 20});
    player->Add({"the pre-level shop's resume", [] { return ShopPage() != nullptr; },
                 [=] { player->Tap(ShopPage()->GetResumeButton()); }, [] { return InAdventureLevel(0); }});
    bool heroWears = false;
    // The retap is off because the act creates a new bot: repeating it after kRetap frames would
    // discard the one in the middle of the level. The limit is 9000 frames in place of the default
    // 1200.
    player->Add({"the first level, to its end totem", [] { return InAdventureLevel(0); },
                 [&, player] {
                     heroWears = Wears(game::GameController::Instance().GetHero()->GetSkeleton(), skin);
                     player->Bot();
                 },
                 [] { return EndMenu() != nullptr; }, 60 * 150, false});
    bool goalsCounted = false;
    player->Add({"the end-of-level menu's goals, then the next level",
                 [] { return EndMenu() != nullptr && EndMenu()->GetGoals()->IsFinishedSent(); },
                 [&, player] {
                     // The player updates its bot on every frame whatever the step, so it has to
                     // go before the next level opens.
                     player->StopBot();
                     // Compared before the tap leaves this menu. The act runs once only, as
                     // EndMenu() may be null by the time of a retap.
                     goalsCounted = EndMenu()->GetShownScore() == EndMenu()->GetTargetScore();
                     player->Tap(EndMenu()->GetNextButton());
                 },
                 [] { return game::LevelSession::Instance().GetAdventureLevelIndex() == 1 && (ShopPage() != nullptr || InLevel()); },
                 60 * 30, false});
    // The next button may lead to the shop or straight into the level. In the second case the act
    // taps nothing and done holds on the next frame.
    player->Add({"the second level", [] { return ShopPage() != nullptr || InAdventureLevel(1); },
                 [=] {
                     if (ShopPage() != nullptr) player->Tap(ShopPage()->GetResumeButton());
                 },
                 [] { return InAdventureLevel(1); }});
    // An upper bound of 18000 frames; the player quits earlier once its steps are over or one
    // fails.
    Run(player, 60 * 300);
    // Includes the four names added by AddHelmetPurchaseSteps; renaming or moving a step means
    // changing this list too.
    const std::vector<std::string> expected = {"menu after the logo and splash",
                                               "the shop button",
                                               "the shop's first visit: its tutorial",
                                               "the outfit tab",
                                               "the helmets",
                                               "buy the first helmet",
                                               "put it on",
                                               "the upgrades tab",
                                               "the power-ups",
                                               "the crystals power-up's first level",
                                               "back to the menu",
                                               "the adventure card",
                                               "the first level's banner",
                                               "play",
                                               "the story scene",
                                               "the pre-level shop's resume",
                                               "the first level, to its end totem",
                                               "the end-of-level menu's goals, then the next level",
                                               "the second level"};
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    // Catches a run that used up its frames with no step late: failure is then empty, but the list
    // is short.
    EXPECT_EQ(player->reached, expected);
    player->release();
    ASSERT_FALSE(skin.empty());
    const game::EProducts helmetProduct = helmet().GetMainProductId();
    // Each payment is checked against the balance just before it. With both prices at 250, a start
    // of 600 would give 350 here and 100 after the upgrade.
    EXPECT_EQ(crystalsAfterPurchase, crystalsBefore - helmet().GetPrice(0, false)) << "the helmet was paid for";
    EXPECT_EQ(crystalsAfterUpgrade, crystalsAfterPurchase - game::ShopCatalogue::Instance().GetItem(kCrystalUpgradeItem).GetPrice(0, false))
        << "the upgrade was paid for";
    EXPECT_TRUE(previewWears) << "the shop's hero wears the helmet";
    EXPECT_TRUE(goalsInDetail) << "the detail popup shows the level's goals";
    EXPECT_TRUE(heroWears) << "the hero runs the level in the helmet";
    EXPECT_TRUE(goalsCounted) << "the end-of-level score counted up every goal's bonus";
    const game::LevelProgress& first = game::GameProgress::Instance().GetLevelProgress(0);
    EXPECT_EQ(first.state, game::LevelProgress::kCompleted);
    EXPECT_NE(first.quest & game::LevelProgress::kGoalBits, 0u) << "finishing the level is a goal reached";
    const int stars = game::GameProgress::Instance().GetTotalStars();
    EXPECT_GE(stars, 1);
    // Read anew, since the level played after the upgrade may have changed the balance.
    const int balance = game::Inventory::Instance().GetCount(game::ProductCrystals);

    // A second launch keeps the helmet, worn, the balance and the first level's stars.
    auto* again = new Player(Relaunch("second-launch"));
    again->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
    // 1800 frames leave room for the step's own limit of 1200, so a menu that never comes is
    // reported as a failure by name; no list of reached steps is checked here.
    Run(again, 60 * 30);
    EXPECT_TRUE(again->failure.empty()) << again->failure;
    again->release();
    EXPECT_EQ(game::Inventory::Instance().GetCount(helmetProduct), 1);
    EXPECT_EQ(game::Inventory::Instance().GetCount(crystalUpgrade()), 1) << "the upgrade's level";
    // Worn items are stored by product, so this compares with the product and not with
    // kFirstHelmetItem.
    EXPECT_EQ(game::CharacterData::Instance().GetWorn(game::SubcategoryHelmets), helmetProduct);
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), balance);
    EXPECT_EQ(game::GameProgress::Instance().GetTotalStars(), stars);
    // Index 1 is the second level; any state but locked will do, as it was opened but not
    // finished.
    EXPECT_NE(game::GameProgress::Instance().GetLevelProgress(1).state, game::LevelProgress::kLocked);
}

}  // namespace
