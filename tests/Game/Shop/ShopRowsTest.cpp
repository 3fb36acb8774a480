// The shop's rows on the shop page, tapped through the touch dispatcher as a player taps them: an
// upgrade's states by its level and the hero's, buying (the price charged once, the level saved
// before the row shows it), too few crystals (the popup, nothing charged), the boosts, the outfit
// pieces (buying, the level lock, equipping with the preview dressed and the bonuses taken against
// the piece worn), sale values and badges, the information popup and the rows' own taps.
#include <string>

#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/LabelSprite.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ShopKeys.h"
#include "Game/Settings/ServerConfiguration.h"
#include "Game/Shop/NotEnoughCoinsPopup.h"
#include "Game/Shop/SaleBadge.h"
#include "Game/Shop/ShopCategory.h"
#include "Game/Shop/ShopMenu.h"
#include "Game/Shop/ShopNodeConsumable.h"
#include "Game/Shop/ShopNodeInfoPopup.h"
#include "Game/Shop/ShopNodeOutfit.h"
#include "Game/Shop/ShopNodeUpgrade.h"
#include "Game/UI/DiscreteProgressBar.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/ScrollingList.h"
#include "Platform/ServiceClients.h"
#include "ShopFixture.h"
#include "Support/FakeServiceClients.h"

using namespace game;

namespace {

// Shared ground for the row tests. OpenOn brings a sub-category's list on stage, RowOf finds a row
// in it, and SetCrystals and SetHeroLevel put the saved state where a case needs it. The tests
// then tap through the base fixture and read the result from the row, the inventory and the
// recorded analytics events.
class ShopRowsTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        m_savedAnalytics = platform::Clients().analytics;
        // The global client table now points at a member of this fixture, so TearDown has to put
        // the old pointer back before the fixture is destroyed.
        platform::Clients().analytics = &analytics;
    }
    void TearDown() override {
        platform::Clients().analytics = m_savedAnalytics;
        // The configuration is a singleton that outlives the test: a sale value left in it would
        // put old prices and badges on the rows of the next test.
        ServerConfiguration::Instance().Clear();
        ShopTest::TearDown();
    }

    // Null when the page is missing or of another type. The callers use the result unchecked, so
    // the shop page has to be opened first.
    ShopMenu* Page() const { return dynamic_cast<ShopMenu*>(shop->GetPageById(ShopScene::kPageShop)); }
    // The page on stage in the mode, showing the sub-category.
    ShopCategory* OpenOn(EShopCategory category, EShopSubcategory subcategory, int mode = ShopScene::kModeMainMenu) {
        // The order matters: the page must be on stage before a category can be picked, and the
        // tab is looked up in the category that has just become current. The closing Step gives
        // the new list one frame before a test taps in it.
        Open(ShopScene::kPageShop, mode);
        Page()->SelectCategory(category, true);
        ShopCategory* tab = Page()->GetCurrentCategory();
        tab->SelectSubcategory(tab->FindTab(subcategory));
        Step();
        return tab;
    }
    // Looks only through the list of the tab now selected, by the catalogue's item id (600) and
    // not by product. An item of another sub-category, or a row of another class than the one
    // asked for, gives null, which the tests assert against before use.
    template <class Row>
    Row* RowOf(ShopCategory* tab, int32_t itemId) const {
        for (const ScrollingList::Item& item : tab->GetCurrentTab()->list->GetItems())
            if (auto* row = dynamic_cast<Row*>(item.node); row != nullptr && row->GetItem().id == itemId) return row;
        return nullptr;
    }
    // Sets an absolute amount: whatever the profile holds is removed first, so the sums checked
    // later start from exactly this count.
    static void SetCrystals(int32_t count) {
        Inventory& inventory = Inventory::Instance();
        inventory.Remove(ProductCrystals, inventory.GetCount(ProductCrystals));
        inventory.Add(ProductCrystals, count);
    }
    // The level is not set directly but follows from experience, so the helper feeds in experience
    // the way a cloud save would and has the level recalculated. For level 3 it uses LevelEnd(2),
    // the point where level 2 ends; level 1 has no level before it and takes 0.
    static void SetHeroLevel(int32_t level) {
        Json::Value document;
        const int32_t experience = level <= 1 ? 0 : CharacterData::LevelEnd(level - 1);
        document["character"]["a"][std::to_string(CharacterExperience)] = std::to_string(experience);
        CharacterData::Instance().OnCloudData(document);
        CharacterData::Instance().Recalculate();
        // A failed ASSERT leaves only this helper and the calling test runs on, so a wrong level
        // is reported here, ahead of the failures it causes in the rows.
        ASSERT_EQ(CharacterData::Instance().GetLevel(), level);
    }
    PopupWindow* Popup() const { return shop->GetCurrentPopup(); }
    // A row's picture, near the middle of its top edge (its lower right lies under the information
    // button; on this screen its left edge reaches past the list's window, where a tap misses).
    void TapPicture(engine::CCNode* picture) {
        ASSERT_NE(picture, nullptr);
        const engine::CCSize size = picture->getContentSize();
        TapAt(picture->convertToWorldSpace(engine::CCPoint(size.width * 0.5f, size.height * 0.85f)));
    }
    // Counts by name alone; what else an event carries is not compared.
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& event : analytics.events) n += event.name == name ? 1 : 0;
        return n;
    }
    // The rows write their texts with two unrelated label classes. Any other node, null included,
    // gives "?", so a missing label fails the text comparison instead of crashing the test.
    static std::string Text(engine::CCNode* node) {
        if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(node)) return label->getString();
        if (auto* sprite = dynamic_cast<LabelSprite*>(node)) return sprite->GetText();
        return "?";
    }
    // Null counts as not shown, so a row may either hide a part or never create it and still meet
    // the same expectation.
    static bool Shown(engine::CCNode* node) { return node != nullptr && node->isVisible(); }
    static int VisiblePips(const std::vector<DiscreteProgressBar::Pip>& pips) {
        int n = 0;
        for (const auto& pip : pips) n += Shown(pip.sprite) ? 1 : 0;
        return n;
    }

    // Collects the events the shop sends; EventsNamed and the checks for an empty list read them
    // back.
    testsupport::FakeAnalyticsClient analytics;
    // The client that was installed before the test, kept for TearDown.
    platform::IAnalyticsClient* m_savedAnalytics = nullptr;
};

TEST_F(ShopRowsTest, AnUpgradeRowShowsItsStateByItsLevelAndTheHerosLevel) {
    // In each case exactly one of buy, check and note is true: a row offers its next level, is
    // complete, or is locked. A null price means that no price is shown, and a null noteText skips
    // the text comparison.
    struct Case {
        int32_t level, heroLevel;
        bool buy, check, note;
        const char* price;
        const char* noteText;
    } cases[] = {
        {0, 1, true, false, false, "500", nullptr},
        {1, 2, false, false, true, "2000", "Min level: 3"},  // the second level asks for hero level 3
        {1, 3, true, false, false, "2000", nullptr},
        {5, 1, false, true, false, nullptr, nullptr},  // complete
    };
    ShopCategory* tab = OpenOn(ShopCategoryUpgrades, SubcategoryCharacter);
    // One row serves all the cases. It was built for the first state, so every later state has to
    // reach it through Refresh.
    auto* row = RowOf<ShopNodeUpgrade>(tab, 600);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetLevelBar(), nullptr);
    // Five pips are five levels, which is why the last case, at level 5, is the complete one.
    EXPECT_EQ(row->GetLevelBar()->GetEmptyPips().size(), 5u);
    ASSERT_NE(row->GetStatLabel(), nullptr);
    EXPECT_EQ(row->GetStatLabel()->GetText(), "+80");
    EXPECT_EQ(row->GetIcon()->getTag(), ShopNode::kTappableTag);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", hero level " << c.heroLevel);
        Inventory& inventory = Inventory::Instance();
        // The number of upgrades owned is the level itself, so the old count is taken out before
        // the new one goes in; adding alone would pile the cases up to 0 + 1 + 1 + 5.
        inventory.Remove(ProductUpgradeHealth, inventory.GetCount(ProductUpgradeHealth));
        inventory.Add(ProductUpgradeHealth, c.level);
        SetHeroLevel(c.heroLevel);
        row->Refresh();
        EXPECT_EQ(Shown(row->GetBuyButton()), c.buy);
        EXPECT_EQ(Shown(row->GetCheckMark()), c.check);
        EXPECT_EQ(Shown(row->GetMinLevelLabel()), c.note);
        if (c.noteText != nullptr) {
            EXPECT_EQ(Text(row->GetMinLevelLabel()), c.noteText);
        }
        // A locked row still names its price: level 1 under hero level 2 shows 2000 beside the
        // note. Only the complete row has none.
        EXPECT_EQ(Shown(row->GetPrice()), c.price != nullptr);
        if (c.price != nullptr) {
            EXPECT_EQ(row->GetPrice()->GetText(), c.price);
        }
        // The label tells what the next level adds, so it goes away once there is no next level.
        EXPECT_EQ(Shown(row->GetStatLabel()), !c.check);
        EXPECT_EQ(row->GetLevelBar()->GetValue(), c.level);
        EXPECT_EQ(VisiblePips(row->GetLevelBar()->GetFilledPips()), c.level);
        EXPECT_FALSE(Shown(row->GetOldPriceLabel()));
        EXPECT_FALSE(Shown(row->GetSaleBadge()));
    }
}

TEST_F(ShopRowsTest, BuyingAnUpgradeChargesItsPriceOnceRaisesItsPipsAndIsSaved) {
    // Enough for both of the first two levels, 500 and 2000. If the second tap bought something
    // too, the count would fall to 2500, so lack of crystals cannot hide a double charge.
    SetCrystals(5000);
    ShopCategory* tab = OpenOn(ShopCategoryUpgrades, SubcategoryCharacter);
    auto* health = RowOf<ShopNodeUpgrade>(tab, 600);
    ASSERT_NE(health, nullptr);
    // Two taps in one frame: the first buys level 1, whose next level the hero's level locks; the
    // second lands on the button the first hid.
    Tap(health->GetBuyButton());
    Tap(health->GetBuyButton());
    Inventory& inventory = Inventory::Instance();
    EXPECT_EQ(inventory.GetCount(ProductUpgradeHealth), 1);
    EXPECT_EQ(inventory.GetCount(ProductCrystals), 4500);
    EXPECT_EQ(VisiblePips(health->GetLevelBar()->GetFilledPips()), 1);
    EXPECT_FALSE(Shown(health->GetBuyButton()));
    // The test calls no Refresh after the tap: the purchase itself has to bring the page's counter
    // and health line up to date.
    EXPECT_EQ(Page()->GetCrystalCounter()->GetText(), "4500");
    // The level adds the 80 health its row promises, to a base of 400.
    EXPECT_EQ(Page()->GetHealthLine()->GetText(), "Health: 480");
    // One event for two taps, and no popup from the second: it did not even reach the point of
    // checking the price.
    ASSERT_EQ(EventsNamed("ITEM_UPGRADE_HEALTH"), 1);
    EXPECT_EQ(Popup(), nullptr);

    Restart();  // a new launch reads what the purchase saved
    EXPECT_EQ(Inventory::Instance().GetCount(ProductUpgradeHealth), 1);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 4500);
}

TEST_F(ShopRowsTest, TooFewCrystalsOpenOnlyTheNotEnoughCrystalsPopup) {
    SetCrystals(499);
    ShopCategory* tab = OpenOn(ShopCategoryUpgrades, SubcategoryCharacter);
    auto* damage = RowOf<ShopNodeUpgrade>(tab, 601);
    ASSERT_NE(damage, nullptr);
    Tap(damage->GetBuyButton());
    auto* popup = dynamic_cast<NotEnoughCoinsPopup*>(Popup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 499);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductUpgradeDamage), 0);
    // A refused purchase is not reported as a purchase.
    EXPECT_TRUE(analytics.events.empty());
    // The popup covers the page: a tap on the row meanwhile buys nothing.
    EXPECT_FALSE(Page()->IsActive());
    // With plenty of crystals now, price can no longer be what stops the second tap; only the
    // covered page can.
    SetCrystals(5000);
    Tap(damage->GetBuyButton());
    EXPECT_EQ(Inventory::Instance().GetCount(ProductUpgradeDamage), 0);
}

TEST_F(ShopRowsTest, TheNotEnoughCrystalsPopupFallsBackToItsOwnMessage) {
    // Zero and a negative number name no text of their own, and both have to end at text 23.
    for (int id : {0, -3}) {
        NotEnoughCoinsPopup* popup = NotEnoughCoinsPopup::create(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetTextId(), 23);
        EXPECT_EQ(std::string(popup->GetLabel()->getString()), TextManager::Instance().Text(1, 23));
    }
}

TEST_F(ShopRowsTest, TheInformationPopupShowsTheCurrentAndNextLevel) {
    // The texts are compared to the last space and line break. Health grows by 80 a level, so
    // level 2 reads 560 and promises 640. From level 0 the second block is headed "First level"
    // instead of "Next level", at level 5 it is left out, and a product without such stats gives
    // an empty text.
    struct Case {
        int32_t product, level;
        std::string text;
    } cases[] = {
        {ProductUpgradeHealth, 2, "\nCurrent level: 2\nHealth: 560 \n\n\nNext level:\nHealth: 640 (+80)     \n"},
        {ProductUpgradeMagnet, 0, "\nCurrent level: 0\nDuration: 15 seconds\n\n\nFirst level:\nDuration: 18 (+3)  seconds   \n"},
        {ProductUpgradeHealth, 5, "\nCurrent level: 5\nHealth: 800 \n\n"},
        {ProductUpgradeCrystals, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Product and level are both passed in, so these cases need neither a popup nor anything
        // in the inventory.
        EXPECT_EQ(ShopNodeInfoPopup::FormatStats(c.product, c.level), c.text);
    }
    // The picture opens it, as the information button does.
    ShopCategory* tab = OpenOn(ShopCategoryUpgrades, SubcategoryCharacter);
    auto* damage = RowOf<ShopNodeUpgrade>(tab, 601);
    ASSERT_NE(damage, nullptr);
    TapPicture(damage->GetIcon());
    auto* popup = dynamic_cast<ShopNodeInfoPopup*>(Popup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetItem().id, 601);
    ASSERT_NE(popup->GetStatsLabel(), nullptr);
}

TEST_F(ShopRowsTest, ARowTapsOnlyAStillSingleFingerOnAVisibleTaggedPicture) {
    ShopCategory* tab = OpenOn(ShopCategoryUpgrades, SubcategoryCharacter);
    auto* health = RowOf<ShopNodeUpgrade>(tab, 600);
    ASSERT_NE(health, nullptr);
    engine::CCSprite* icon = health->GetIcon();
    // Near the picture's top left corner, away from the information button beside it.
    const engine::CCSize size = icon->getContentSize();
    const engine::CCPoint centre = icon->convertToWorldSpace(engine::CCPoint(size.width * 0.15f, size.height * 0.85f));
    // Each refused case differs from the plain tap in one condition only. The two moves fix the
    // limit: 9.9 points of travel is still a tap, 10 is not, and they go along different axes so
    // that both count.
    struct Case {
        const char* what;
        engine::CCPoint end;
        bool twoFingers, hidden, deactivated, opens;
    } cases[] = {
        {"still", centre, false, false, false, true},
        {"moved 9.9 points", centre + engine::CCPoint(9.9f, 0.f), false, false, false, true},
        {"moved 10 points", centre + engine::CCPoint(0.f, 10.f), false, false, false, false},
        {"two fingers", centre, true, false, false, false},
        {"picture hidden", centre, false, true, false, false},
        {"row deactivated", centre, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        icon->setVisible(!c.hidden);
        if (c.deactivated) health->Deactivate();
        if (c.twoFingers) {
            // One set holding both fingers, as the engine hands a two-finger touch to the row.
            engine::CCSet* both = engine::CCSet::create();
            for (int id : {1, 2}) {
                // The new touch starts with one reference and the set takes its own, so releasing
                // ours below leaves the set as the sole owner.
                auto* touch = new engine::CCTouch();
                // Touches carry view coordinates, measured from the top of the screen, while world
                // points are measured from the bottom; without the conversion the fingers would
                // land at the mirrored height.
                const engine::CCPoint view = director()->convertToUI(centre);
                touch->setTouchInfo(id, view.x, view.y);
                both->addObject(touch);
                touch->release();
            }
            // The row's handlers are called directly here, not through the dispatcher as in the
            // other cases.
            health->TouchBegan(both, nullptr);
            health->TouchEnded(both, nullptr);
        } else {
            // The finger comes down at the same point in every case; only where it lifts differs.
            touches.Begin(1, centre);
            touches.End(1, c.end);
        }
        Step();
        EXPECT_EQ(dynamic_cast<ShopNodeInfoPopup*>(Popup()) != nullptr, c.opens);
        // Closes what the case opened, so that the next one does not find an old popup. The popup
        // settles before the back key, and again afterwards so that it is gone before the next
        // touch.
        if (Popup() != nullptr) {
            SettlePopup();
            shop->OnBackKey();
            SettlePopup();
        }
        // Undoes the hidden and deactivated cases. It runs after every case, so Activate is also
        // called on a row that is still active.
        icon->setVisible(true);
        health->Activate();
    }
}

TEST_F(ShopRowsTest, ABoostIsSoldOnceBeforeAnAdventureLevelAndShowsItsDuration) {
    // One magnet costs 75 and leaves 525; a second would leave 450. The 525 left are far too few
    // for the immortality boost tapped at the end.
    SetCrystals(600);
    Open(ShopScene::kPageShop, ShopScene::kModeMainMenu);
    ShopCategory* upgrades = Page()->GetCategory(ShopCategoryUpgrades);
    ASSERT_NE(upgrades, nullptr);
    // In the main menu's mode the boosts have no visible tab; they are offered only once the mode
    // below is set.
    EXPECT_FALSE(upgrades->FindTab(SubcategoryBoosts)->toggle->isVisible());

    // Before an adventure level the shop opens on the upgrades, the boosts first.
    shop->SetEnvironment(ShopScene::kModeBeforeAdventure, LevelForest, -1);
    // The environment is set first, because showing the page is what picks the opening category
    // and tab for the new mode.
    shop->ShowPage(ShopScene::kPageShop);
    Step();
    ASSERT_EQ(Page()->GetCurrentCategory(), upgrades);
    ASSERT_EQ(upgrades->GetCurrentTab(), upgrades->FindTab(SubcategoryBoosts));
    auto* magnet = RowOf<ShopNodeConsumable>(upgrades, 702);
    auto* immortality = RowOf<ShopNodeConsumable>(upgrades, 701);
    ASSERT_NE(magnet, nullptr);
    ASSERT_NE(immortality, nullptr);
    EXPECT_EQ(Text(magnet->GetDurationLabel()), "Duration: 15 s");
    // Each magnet level adds 3 seconds, so two levels turn 15 into 15 + 2 * 3 = 21. The inventory
    // is changed behind the row's back, hence the Refresh.
    Inventory::Instance().Add(ProductUpgradeMagnet, 2);
    magnet->Refresh();
    EXPECT_EQ(Text(magnet->GetDurationLabel()), "Duration: 21 s");
    EXPECT_NE(magnet->GetIcon()->getTag(), ShopNode::kTappableTag);  // the picture opens nothing

    Tap(magnet->GetBuyButton());
    Tap(magnet->GetBuyButton());  // the first hid the button: one boost
    EXPECT_EQ(Inventory::Instance().GetCount(ProductBoostMagnet), 1);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 525);
    // An owned boost shows the check mark in place of its price.
    EXPECT_TRUE(Shown(magnet->GetCheckMark()));
    EXPECT_FALSE(Shown(magnet->GetPrice()));
    ASSERT_EQ(EventsNamed("ITEM_INVENTORY_CONSUMABLES"), 1);

    Tap(immortality->GetBuyButton());  // 5000 crystals
    EXPECT_NE(dynamic_cast<NotEnoughCoinsPopup*>(Popup()), nullptr);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductBoostImmortality), 0);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 525);
}

TEST_F(ShopRowsTest, AnOutfitPieceIsBoughtOnceAboveItsLevelLockAndEquippedOnTheHeroAndThePreview) {
    SetCrystals(1000);
    ShopCategory* tab = OpenOn(ShopCategoryInventory, SubcategoryHelmets);
    auto* first = RowOf<ShopNodeOutfit>(tab, 100);   // 250 crystals, hero level 1
    auto* second = RowOf<ShopNodeOutfit>(tab, 101);  // 500 crystals, hero level 3
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const EProducts piece = first->GetItem().GetMainProductId();

    EXPECT_TRUE(Shown(second->GetMinLevelLabel()));
    EXPECT_EQ(Text(second->GetMinLevelLabel()), "Min level: 3");
    EXPECT_FALSE(Shown(second->GetBuyButton()));
    // The 1000 crystals would cover this piece's 500, so only the level lock can keep the tap from
    // buying it.
    Tap(second->GetBuyButton());
    EXPECT_EQ(Inventory::Instance().GetCount(second->GetItem().GetMainProductId()), 0);

    Tap(first->GetBuyButton());
    EXPECT_EQ(Inventory::Instance().GetCount(piece), 1);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 750);
    ASSERT_EQ(EventsNamed("ITEM_INVENTORY_HELMET"), 1);
    EXPECT_FALSE(Shown(first->GetBuyButton()));
    EXPECT_FALSE(Shown(first->GetPrice()));
    ASSERT_TRUE(Shown(first->GetEquipButton()));
    EXPECT_FALSE(Shown(first->GetCheckMark()));
    // Buying does not dress the hero: the button of the second step says what it does, inside
    // the button.
    auto* putOn = dynamic_cast<CCMenuItemSpriteLabel*>(first->GetEquipButton());
    ASSERT_NE(putOn, nullptr);
    ASSERT_NE(putOn->GetLabel(), nullptr);
    EXPECT_STREQ(static_cast<engine::CCLabelBMFont*>(putOn->GetLabel()->getLabel())->getString(), "Put on");
    // The content size leaves out the node's own scale, so the label's scale is multiplied in to
    // get the width it really takes up within the button.
    EXPECT_LE(putOn->GetLabel()->getContentSize().width * putOn->GetLabel()->getScale(),
              putOn->getContentSize().width);
    EXPECT_EQ(CharacterData::Instance().GetWorn(SubcategoryHelmets), CharacterData::DefaultPiece(SubcategoryHelmets));

    // The equip button takes the buy button's place: a second tap there wears the piece and
    // charges nothing.
    const int32_t health = CharacterData::Instance().GetHealth();
    const int32_t pieceHealth = EquipmentCatalogue::Instance()[piece].GetStat(StatHealth);
    Tap(first->GetBuyButton());
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 750);
    EXPECT_EQ(CharacterData::Instance().GetWorn(SubcategoryHelmets), piece);
    EXPECT_TRUE(Shown(first->GetCheckMark()));
    EXPECT_FALSE(Shown(first->GetEquipButton()));
    EXPECT_EQ(CharacterData::Instance().GetHealth(), health + pieceHealth);
    EXPECT_EQ(Page()->GetHealthLine()->GetText(), "Health: " + std::to_string(health + pieceHealth));
    // The preview wears it.
    const std::string skin = EquipmentCatalogue::Instance()[piece].GetSkin();
    ASSERT_FALSE(skin.empty());
    bool worn = false;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // frame name begins with the skin's name. One such part is enough, as the helmet dresses only
    // some of the hero.
    for (const auto& [name, part] : shop->GetHeroPreview()->GetParts())
        worn = worn || part->GetFrameName().rfind(skin, 0) == 0;
    EXPECT_TRUE(worn) << skin;
    // The next helmet's bonus is against the one worn now.
    const int32_t nextHealth = EquipmentCatalogue::Instance()[second->GetItem().GetMainProductId()].GetStat(StatHealth);
    ASSERT_FALSE(second->GetStatLabels().empty());
    // The second row is not refreshed by the test: wearing the first helmet has to update it too.
    // The fixed plus sign holds as long as the second helmet gives more health than the first.
    EXPECT_EQ(second->GetStatLabels().front().label->GetText(), "+" + std::to_string(nextHealth - pieceHealth));

    // Only what was saved is read after the restart; the row pointers from before are not used
    // again.
    Restart();
    EXPECT_EQ(CharacterData::Instance().GetWorn(SubcategoryHelmets), piece);
}

TEST_F(ShopRowsTest, AnOutfitPieceTooDearOpensOnlyThePopup) {
    SetCrystals(100);
    ShopCategory* tab = OpenOn(ShopCategoryInventory, SubcategoryArmor);
    auto* first = RowOf<ShopNodeOutfit>(tab, 200);
    ASSERT_NE(first, nullptr);
    Tap(first->GetBuyButton());
    EXPECT_NE(dynamic_cast<NotEnoughCoinsPopup*>(Popup()), nullptr);
    EXPECT_EQ(Inventory::Instance().GetCount(first->GetItem().GetMainProductId()), 0);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 100);
    EXPECT_TRUE(analytics.events.empty());
}

// The rows at the game's own scale, every picture as many points wide as on screen.
class ShopRowsOnScreenTest : public ShopRowsTest {
protected:
    void SetUp() override {
        // The scale is set before the shared set-up, so that everything built there already uses
        // it.
        contentScale = 1024.f / 480.f;
        ShopRowsTest::SetUp();
    }
};

TEST_F(ShopRowsOnScreenTest, EveryMinLevelNoteEndsBeforeItsListsScrollBar) {
    // A level-one hero sees the notes of every locked upgrade and outfit piece, in every list of
    // both categories; none reaches under the scroll bar at the list's right edge.
    int notes = 0;
    // Opens the page anew for each category, so the second round does not depend on where the
    // first one ended.
    for (EShopCategory category : {ShopCategoryInventory, ShopCategoryUpgrades}) {
        Open(ShopScene::kPageShop);
        Page()->SelectCategory(category, true);
        ShopCategory* tab = Page()->GetCurrentCategory();
        ASSERT_NE(tab, nullptr);
        for (const auto& sub : tab->GetTabs()) {
            // Each list is selected and given a frame before it is measured, so that positions are
            // read from the list on stage.
            tab->SelectSubcategory(sub.get());
            Step();
            ScrollingList* list = sub->list;
            // Row and scroll bar hang under different parents, so their edges can be compared only
            // in world space.
            const float barLeft = list->GetTrack()->convertToWorldSpace(engine::CCPoint(0, 0)).x;
            for (const ScrollingList::Item& item : list->GetItems()) {
                engine::CCNode* note = nullptr;
                // At most one of the two casts succeeds. A row of any other kind leaves the note
                // null and is passed over below.
                if (auto* row = dynamic_cast<ShopNodeUpgrade*>(item.node)) note = row->GetMinLevelLabel();
                if (auto* row = dynamic_cast<ShopNodeOutfit*>(item.node)) note = row->GetMinLevelLabel();
                if (!Shown(note)) continue;
                ++notes;
                const float right = note->convertToWorldSpace(engine::CCPoint(note->getContentSize().width, 0)).x;
                EXPECT_LT(right, barLeft) << Text(note) << " in sub-category " << sub->subcategory;
            }
        }
    }
    // Without this the test would pass if no note were found at all.
    EXPECT_GT(notes, 0) << "some rows are locked for a new hero";
}

TEST_F(ShopRowsOnScreenTest, EveryRowsButtonsEndBeforeItsListsScrollBarOnTheFrame) {
    // The buy and equip buttons at the rows' right end stand clear of the scroll bar, which runs
    // down the frame's right rim: the frame is as wide as the rows ask.
    int buttons = 0;
    for (EShopCategory category : {ShopCategoryInventory, ShopCategoryUpgrades}) {
        Open(ShopScene::kPageShop);
        Page()->SelectCategory(category, true);
        ShopCategory* tab = Page()->GetCurrentCategory();
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(tab->GetFrame(), nullptr);
        const engine::CCSize frame = tab->GetFrame()->getContentSize();
        const float frameRight = tab->GetFrame()->convertToWorldSpace(engine::CCPoint(frame.width, 0)).x;
        for (const auto& sub : tab->GetTabs()) {
            tab->SelectSubcategory(sub.get());
            Step();
            ScrollingList* list = sub->list;
            engine::CCSprite* track = list->GetTrack();
            const float barLeft = track->convertToWorldSpace(engine::CCPoint(0, 0)).x;
            const float barRight = track->convertToWorldSpace(engine::CCPoint(track->getContentSize().width, 0)).x;
            EXPECT_LE(barRight, frameRight) << "sub-category " << sub->subcategory;
            for (const ScrollingList::Item& item : list->GetItems()) {
                std::vector<engine::CCNode*> ends;
                if (auto* row = dynamic_cast<ShopNodeUpgrade*>(item.node)) ends = {row->GetBuyButton()};
                if (auto* row = dynamic_cast<ShopNodeConsumable*>(item.node)) ends = {row->GetBuyButton()};
                // Both buttons of an outfit piece count, though only one of them is offered at a
                // time: visibility is not asked here, so a button hidden now is measured too.
                if (auto* row = dynamic_cast<ShopNodeOutfit*>(item.node)) ends = {row->GetBuyButton(), row->GetEquipButton()};
                for (engine::CCNode* button : ends) {
                    // A row may lack one of its buttons; only those that exist are measured and
                    // counted.
                    if (button == nullptr) continue;
                    ++buttons;
                    const float right = button->convertToWorldSpace(engine::CCPoint(button->getContentSize().width, 0)).x;
                    EXPECT_LT(right, barLeft) << "sub-category " << sub->subcategory;
                }
            }
        }
    }
    // Guards against passing on empty lists, where no button would have been compared.
    EXPECT_GT(buttons, 0);
}

TEST_F(ShopRowsTest, ASaleShowsTheStruckOldValueAndTheBadgesOfItsRowTabAndCategory) {
    ServerConfiguration& configuration = ServerConfiguration::Instance();
    const ShopItem& health = *ShopCatalogue::Instance().FindItem(600);
    // Set before the page opens, as a value from the server would be; it is the old value to
    // strike out, not the price to charge.
    configuration.SetValue(ShopKeys::SalesKey(600, 0, true), "800");
    ShopCategory* tab = OpenOn(ShopCategoryUpgrades, SubcategoryCharacter);
    auto* row = RowOf<ShopNodeUpgrade>(tab, 600);
    ASSERT_NE(row, nullptr);
    // The row draws its own sale parts, the category the badges on its tab and on itself, so both
    // are refreshed after each change.
    row->Refresh();
    tab->Refresh();
    EXPECT_TRUE(Shown(row->GetOldPriceLabel()));
    EXPECT_EQ(Text(row->GetOldPriceLabel()), "800");
    EXPECT_TRUE(Shown(row->GetStrikeLine()));
    EXPECT_TRUE(Shown(row->GetSaleBadge()));
    EXPECT_TRUE(Shown(tab->GetCurrentTab()->saleBadge));
    EXPECT_TRUE(Shown(tab->GetSaleBadge()));
    // The badge marks only the category holding the sale item, not its neighbour.
    EXPECT_FALSE(Shown(Page()->GetCategory(ShopCategoryInventory)->GetSaleBadge()));
    // The sale was entered for level 0 alone; the next level of the same item has none.
    EXPECT_EQ(health.GetSale(1), 0);

    // A sale of 0 shows nothing.
    configuration.Clear();
    // The key is present this time with the value 0, which has to count as no sale just as a
    // missing key does.
    configuration.SetValue(ShopKeys::SalesKey(600, 0, true), "0");
    row->Refresh();
    tab->Refresh();
    EXPECT_FALSE(Shown(row->GetOldPriceLabel()));
    EXPECT_FALSE(Shown(row->GetStrikeLine()));
    EXPECT_FALSE(Shown(row->GetSaleBadge()));
    EXPECT_FALSE(Shown(tab->GetSaleBadge()));
}

}  // namespace
