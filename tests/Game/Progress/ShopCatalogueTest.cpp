/*
 * Checks the shop's offers: the table itself, the text keys made from item names, and the prices
 * and sales that remote settings can change. The catalogue is loaded once for the whole suite and
 * only read, while the server configuration and the inventory are started and destroyed around
 * each test. Price and sale lookups combine the fixed table with the current remote values, and
 * the shop-wide sale checks also look at what the player owns. A test therefore sets remote values
 * or adds products first and then asks the same items again.
 */
#include "Game/Progress/ShopCatalogue.h"

#include <gtest/gtest.h>

#include "ProgressEnv.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/Inventory.h"
#include "Game/Settings/ServerConfiguration.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopKeys.h"
#include "Game/Texts/TextManager.h"
#include "Support/Catalogues.h"

using namespace game;

namespace {

class ShopCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::LoadCatalogues(); }
    // The members are already constructed here, so the device's folder and secure store are in
    // place before the services start.
    void SetUp() override {
        ServerConfiguration::Instance().Init();
        Inventory::Instance().Init();
    }
    void TearDown() override {
        // These instances outlive the fixture object, so without this step remote values and owned
        // products would carry over into the next test.
        Inventory::DestroyInstance();
        ServerConfiguration::DestroyInstance();
        CloudController::DestroyInstance();
    }
    // Sets the key and value pairs a server would deliver. Items fetched earlier see them too,
    // because a lookup reads the configuration when it is called.
    void Remote(std::map<std::string, std::string> pairs) { ServerConfiguration::Instance().Replace(pairs); }

    progresstest::Device device;
    testsupport::ScopedPlatformService platform;
    // Bound when the fixture is constructed, which is after the suite's set-up has loaded the
    // catalogues.
    const ShopCatalogue& shop = ShopCatalogue::Instance();
};

TEST_F(ShopCatalogueTest, RowsOfTheTable) {
    struct Row {
        int32_t item;
        EShopCategory category;
        EShopSubcategory subcategory;
        const char* icon;
        // One entry for each step that can be bought, indexed by the number already owned.
        // Single-purchase items have one entry.
        std::vector<int32_t> prices;
        int32_t order;
        int32_t requiredLevel;
        // Offer ids and product ids are separate numberings with no common offset: offer 11 grants
        // product 101, but offer 100 grants 131, and boosts 702 and 701 grant 400 and 401.
        int32_t product;
        bool consumable;
    };
    const std::vector<int32_t> p1 = {500, 2000, 5000, 10000, 20000}, p2 = {250, 1000, 2500, 5000, 10000};
    const Row rows[] = {
        {600, ShopCategoryUpgrades, SubcategoryCharacter, "ShopItems/health", p1, 1, 0, 300, false},
        {611, ShopCategoryUpgrades, SubcategoryPowerups, "ShopItems/megacrystal", p2, 2, 0, 311, false},
        {613, ShopCategoryUpgrades, SubcategoryPowerups, "ShopItems/immortality", p1, 6, 0, 313, false},
        {702, ShopCategoryUpgrades, SubcategoryBoosts, "ShopItems/magnet", {75}, 0, 0, 400, true},
        {701, ShopCategoryUpgrades, SubcategoryBoosts, "ShopItems/immortality", {5000}, 1, 0, 401, true},
        {11, ShopCategoryInventory, SubcategoryWeapons, "Outfit/Weapons/shop_weapon_02", {250}, 1, 1, 101, false},
        {10, ShopCategoryInventory, SubcategoryWeapons, "Outfit/Weapons/shop_weapon_07", {10000}, 11, 13, 100, false},
        {32, ShopCategoryInventory, SubcategoryWeapons, "Outfit/Weapons/shop_weapon_23", {70000}, 23, 30, 122, false},
        {100, ShopCategoryInventory, SubcategoryHelmets, "Outfit/Helmets/shop_helmet_01", {250}, 1, 1, 131, false},
        {107, ShopCategoryInventory, SubcategoryHelmets, "Outfit/Helmets/shop_helmet_08", {30000}, 7, 20, 138, false},
        {106, ShopCategoryInventory, SubcategoryHelmets, "Outfit/Helmets/shop_helmet_07", {40000}, 8, 25, 137, false},
        {203, ShopCategoryInventory, SubcategoryArmor, "Outfit/Armors/shop_armor_04", {5000}, 4, 7, 164, false},
        {305, ShopCategoryInventory, SubcategoryGloves, "Outfit/Gloves/shop_gloves_06", {20000}, 6, 15, 206, false},
        {401, ShopCategoryInventory, SubcategoryBoots, "Outfit/Boots/shop_boots_02", {500}, 2, 3, 232, false},
    };
    for (const auto& r : rows) {
        const ShopItem& item = shop.GetItem(r.item);
        EXPECT_EQ(item.category, r.category) << r.item;
        EXPECT_EQ(item.subcategory, r.subcategory) << r.item;
        EXPECT_EQ(item.icon, r.icon) << r.item;
        EXPECT_EQ(item.prices, r.prices) << r.item;
        EXPECT_EQ(item.order, r.order) << r.item;
        EXPECT_EQ(item.requiredLevel, r.requiredLevel) << r.item;
        EXPECT_EQ(item.GetMainProductId(), r.product) << r.item;
        EXPECT_EQ(item.consumable, r.consumable) << r.item;
    }
    // Upgrade levels count from 1 to 5, one for each of the five prices, whereas prices are
    // indexed from 0.
    EXPECT_EQ(shop.GetItem(600).levelValues, (std::map<int32_t, int32_t>{{1, 1}, {2, 3}, {3, 6}, {4, 10}, {5, 15}}));
    EXPECT_EQ(shop.GetItem(614).levelValues.at(5), 5);
    EXPECT_TRUE(shop.GetItem(11).levelValues.empty());
    // The sum is 66, so adding or removing an offer means changing this line too.
    EXPECT_EQ(shop.Items().size(), 9u + 2u + 23u + 32u);
    // Every outfit piece's slot is the subcategory of the offer that grants it.
    for (const auto& [id, item] : shop.Items())
        if (item.category == ShopCategoryInventory) {
            EXPECT_EQ(item.GetMainProduct().GetStat(StatSlot), item.subcategory);
        }
    // An unknown id makes GetItem throw a plain string, which a handler for std::exception would
    // not catch. FindItem answers the same id with null.
    EXPECT_THROW(shop.GetItem(999), const char*);
    EXPECT_EQ(shop.FindItem(999), nullptr);
}

TEST_F(ShopCatalogueTest, KeysComeFromTheEnglishNames) {
    // With German active the keys must still be the English ones, or remote prices would stop
    // matching when the player changes language.
    TextManager::Instance().SetLanguage(LanguageGerman);
    EXPECT_EQ(ShopKeys::ItemKey(600, 0, true), "ITEM_HEALTH_0");
    EXPECT_EQ(ShopKeys::SalesKey(600, 0, true), "SALES_HEALTH_0");
    EXPECT_EQ(ShopKeys::ItemKey(29, 0, false), "ITEM_STOLEN_ORCS_AXE");
    // The last argument decides whether the count becomes part of the key: here 3 is left out,
    // while the mega crystal key below ends in _3.
    EXPECT_EQ(ShopKeys::ItemKey(702, 3, false), "ITEM_START_LEVEL_WITH_MAGNET");
    EXPECT_EQ(ShopKeys::ItemKey(611, 3, true), "ITEM_MEGA_CRYSTAL_3");
    EXPECT_EQ(ShopKeys::ItemKey(302, 0, false), "ITEM_SPIKED_GLOVES");
    // The text manager is shared and the tear-down does not reset it, so later tests would
    // otherwise run in German. A failed EXPECT does not end the test, so this line is still
    // reached.
    TextManager::Instance().SetLanguage(LanguageEnglish);
}

TEST_F(ShopCatalogueTest, PricesAndRemoteOverrides) {
    const ShopItem& health = shop.GetItem(600);
    EXPECT_EQ(health.GetPrice(0, false), 500);
    EXPECT_EQ(health.GetPrice(5, false), 20000);  // beyond the list: the last price
    EXPECT_EQ(health.GetPrice(9, true), 20000);
    // Health has several prices and needs the owned count in its key; the sword has one price and
    // a key without a count.
    Remote({{"ITEM_HEALTH_1", "1500abc"}, {"ITEM_HEALTH_2", "cheap"}, {"ITEM_HEALTH_3", "-40"},
            {"ITEM_LONG_SWORD", "99"}, {"ITEM_HEALTH_5", "7"}});
    EXPECT_EQ(health.GetPrice(1, false), 1500);  // digits then letters: the digits
    EXPECT_EQ(health.GetPrice(2, false), 5000);  // no number: the built-in price
    EXPECT_EQ(health.GetPrice(3, false), 10000);  // negative: ignored
    // A remote price also works beyond the built-in list: count 5 gave the last price, 20000,
    // before the override.
    EXPECT_EQ(health.GetPrice(5, false), 7);
    // Passing true asks for the built-in price, so the remote 1500 for this count is passed over.
    EXPECT_EQ(health.GetPrice(1, true), 2000);
    EXPECT_EQ(shop.GetItem(11).GetPrice(0, false), 99);
    EXPECT_EQ(shop.GetItem(11).GetPrice(1, false), 99);  // one key for every owned count
}

TEST_F(ShopCatalogueTest, SalesAndBadges) {
    EXPECT_FALSE(shop.HasSale());
    Remote({{"SALES_LONG_SWORD", "20"}, {"SALES_START_LEVEL_WITH_MAGNET", "10"}});
    EXPECT_EQ(shop.GetItem(11).GetSale(0), 20);
    EXPECT_EQ(shop.GetItem(11).GetSale(1), 0);  // owned: no sale
    // Nothing is owned yet, so both sales count: the sword in the inventory category and the
    // magnet among the upgrades.
    EXPECT_TRUE(shop.HasSale());
    EXPECT_TRUE(shop.HasSaleInCategory(ShopCategoryInventory));
    EXPECT_TRUE(shop.HasSaleInSubcategory(ShopCategoryInventory, SubcategoryWeapons));
    EXPECT_FALSE(shop.HasSaleInSubcategory(ShopCategoryInventory, SubcategoryHelmets));
    // The magnet's sale belongs to the boosts, so another subcategory of the same category stays
    // without one.
    EXPECT_FALSE(shop.HasSaleInSubcategory(ShopCategoryUpgrades, SubcategorySkills));
    // Product 101 is what offer 11 grants. Owning it ends the sword's sale, and with it the only
    // one in the inventory category, though the remote value is still set.
    Inventory::Instance().Add(static_cast<EProducts>(101), 1);
    Inventory::Instance().Add(ProductBoostMagnet, 1);
    EXPECT_FALSE(shop.HasSaleInCategory(ShopCategoryInventory));
    EXPECT_FALSE(shop.HasSale());  // a boost held is not on sale either
}

}  // namespace
