/*
 * Exercises the inventory's counts from the first-run gift through migration, purchases and
 * storage to a downloaded document and a reset. The tests reach the inventory through its
 * singleton, and Restart, from the shared fixture, acts as a new launch that has to find the
 * counts in storage. Crystals are an ordinary product count, so the gift, the prices and the caps
 * all work on the same collection. One test covers ServerConfiguration instead, whose values must
 * also outlive a restart.
 */
#include "Game/Progress/Inventory.h"

#include <limits>

#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"

#include "Game/Settings/ServerConfiguration.h"
#include "ServicesFixture.h"

using namespace game;

namespace {

class InventoryTest : public progresstest::ServicesTest {
protected:
    // Looked up on every call, since DestroyInstance ends the object's life and a kept reference
    // would dangle.
    Inventory& inv() { return Inventory::Instance(); }
};

TEST_F(InventoryTest, FirstRunGivesStartingCrystalsOnceAndIsNotWorthUploading) {
    EXPECT_EQ(inv().GetCount(ProductCrystals), 500);
    EXPECT_EQ(inv().GetCount(ProductNone), 1);
    EXPECT_FALSE(inv().GetStorage()->NeedsSync());
    Restart();
    EXPECT_EQ(inv().GetCount(ProductCrystals), 500);
    inv().Init();
    EXPECT_EQ(inv().GetCount(ProductCrystals), 500);
}

TEST_F(InventoryTest, LegacySecureStoreCountsMoveIntoTheCollectionOnce) {
    // Both instances go before the secure store is filled, so that Init works on a new inventory
    // and finds the legacy values.
    Inventory::DestroyInstance();
    CloudController::DestroyInstance();
    device.Secure()["product_301"] = "3";
    // Text that is not a number migrates as 0, which the agility check below confirms.
    device.Secure()["product_302"] = "abc";
    device.Secure()["product_310"] = "0";
    inv().Init();
    EXPECT_EQ(inv().GetCount(ProductUpgradeDamage), 3);
    // The moved count is zeroed at its source, so the three levels exist in one place only.
    EXPECT_EQ(device.Secure()["product_301"], "0");
    EXPECT_EQ(inv().GetCount(ProductUpgradeAgility), 0);
    EXPECT_EQ(inv().GetCount(ProductUpgradeCrystals), 0);
    EXPECT_TRUE(inv().GetStorage()->NeedsSync());  // the migrated purchases still have to go up
    // An existing entry is never read from the secure store again.
    device.Secure()["product_301"] = "5";
    inv().Init();
    EXPECT_EQ(inv().GetCount(ProductUpgradeDamage), 3);
}

TEST_F(InventoryTest, AddAndRemove) {
    // Remove is all or nothing: asking for 501 of 500 fails and leaves the balance whole.
    EXPECT_FALSE(inv().Remove(ProductCrystals, 501));
    EXPECT_EQ(inv().GetCount(ProductCrystals), 500);
    EXPECT_TRUE(inv().Remove(ProductCrystals, 500));
    EXPECT_EQ(inv().GetCount(ProductCrystals), 0);
    EXPECT_FALSE(inv().GetProducts().Contains(ProductCrystals));  // a count is never stored as 0
    inv().Add(ProductBoostMagnet, 3);
    inv().Add(ProductBoostMagnet, -3);
    EXPECT_FALSE(inv().GetProducts().Contains(ProductBoostMagnet));
    Restart();
    // The crystal entry is missing after being spent to 0, yet the new launch must not take that
    // for a first run and give another 500.
    EXPECT_EQ(inv().GetCount(ProductCrystals), 0);
}

TEST_F(InventoryTest, BuyingChargesTheOwnedLevelsPriceOnlyWhenItGrantsSomething) {
    inv().Add(ProductCrystals, 100000 - 500);
    struct Step {
        const char* what;
        int32_t item;
        bool bought;
        int32_t balanceAfter;
        int32_t product;
        int32_t countAfter;
    };
    // The steps share one inventory, so each balance follows from the row before. The price
    // depends on the levels owned: the first health level costs 100000 - 99500 = 500, the second
    // 99500 - 97500 = 2000. A refused purchase leaves both balance and count as they were.
    const Step steps[] = {
        {"health level 1", 600, true, 99500, 300, 1},
        {"health level 2", 600, true, 97500, 300, 2},
        {"a sword", 11, true, 97250, 101, 1},
        {"the same sword again", 11, false, 97250, 101, 1},
        {"a boost", 702, true, 97175, 400, 1},
        {"another boost while one is held", 702, true, 97100, 400, 2},
        {"unknown item", 999, false, 97100, 400, 2},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(inv().Buy(s.item), s.bought) << s.what;
        EXPECT_EQ(inv().GetCount(ProductCrystals), s.balanceAfter) << s.what;
        EXPECT_EQ(inv().GetCount(s.product), s.countAfter) << s.what;
    }
}

TEST_F(InventoryTest, OfferStates) {
    EXPECT_EQ(inv().GetOfferState(999), Inventory::kOfferUnavailable);
    EXPECT_EQ(inv().GetOfferState(600), Inventory::kOfferBuyable);   // 500 for 500
    // An offer the player cannot afford reports the same state as an unknown item, here at a
    // balance of 500.
    EXPECT_EQ(inv().GetOfferState(701), Inventory::kOfferUnavailable);  // 5000
    EXPECT_FALSE(inv().Buy(701));
    EXPECT_EQ(inv().GetCount(ProductCrystals), 500);
    inv().Add(ProductUpgradeHealth, 5);
    EXPECT_EQ(inv().GetOfferState(600), Inventory::kOfferAtMaximum);
    EXPECT_FALSE(inv().Buy(600));
    inv().Add(ProductBoostMagnet, 1);
    // Buy does not follow this state for boosts: in the purchase steps above it grants a second
    // one while the first is held.
    EXPECT_EQ(inv().GetOfferState(702), Inventory::kOfferAtMaximum);  // a boost while one is held
    inv().Add(static_cast<EProducts>(101), 1);
    // Buyable describes the price only; Buy still refuses a sword that is already owned.
    EXPECT_EQ(inv().GetOfferState(11), Inventory::kOfferBuyable);  // outfits have no maximum
}

TEST_F(InventoryTest, ResetGoesBackToTheFirstRunState) {
    inv().Add(ProductUpgradeDamage, 2);
    inv().Reset();
    EXPECT_EQ(inv().GetCount(ProductUpgradeDamage), 0);
    EXPECT_EQ(inv().GetCount(ProductCrystals), 500);
    EXPECT_FALSE(inv().GetStorage()->NeedsSync());
}

TEST_F(InventoryTest, ServerConfigurationHandOvers) {
    ServerConfiguration& cfg = ServerConfiguration::Instance();
    cfg.Replace(std::vector<std::pair<std::string, std::string>>{
        {"AD_FREQUENCY", "5"}, {"SALES_ANNOUNCEMENT", "true"}, {"ZERO", "0"}, {"BIG", "2147483648"}, {"PAD", " 7"},
        {"ONE", "1"}, {"NEG", "-1"}, {"UP", "TRUE"}, {"NO", "false"}});
    EXPECT_EQ(cfg.GetInt("AD_FREQUENCY", 3), 5);
    EXPECT_TRUE(cfg.GetBool("SALES_ANNOUNCEMENT"));
    // A stored 0 gives the caller's default, and so does BIG, which is one more than the largest
    // 32-bit integer. A leading space, as in PAD, is accepted.
    EXPECT_EQ(cfg.GetInt("ZERO", 3), 3);
    EXPECT_EQ(cfg.GetInt("BIG", 3), 3);
    EXPECT_FALSE(cfg.GetBool("BIG"));
    EXPECT_EQ(cfg.GetInt("PAD", 0), 7);
    EXPECT_TRUE(cfg.GetBool("ONE"));
    // Any integer other than 0 that fits 32 bits reads as true, so -1 does and BIG does not. Words
    // are compared with their case, so TRUE is not true.
    EXPECT_TRUE(cfg.GetBool("NEG"));
    EXPECT_FALSE(cfg.GetBool("UP"));
    EXPECT_FALSE(cfg.GetBool("NO"));
    EXPECT_FALSE(cfg.GetBool("ABSENT"));
    // Kept across launches; a later hand-over replaces the whole configuration; an empty one
    // changes nothing.
    Restart();
    EXPECT_EQ(ServerConfiguration::Instance().GetInt("AD_FREQUENCY", 3), 5);
    ServerConfiguration::Instance().Replace(std::vector<std::pair<std::string, std::string>>{});
    EXPECT_EQ(ServerConfiguration::Instance().GetInt("AD_FREQUENCY", 3), 5);
    ServerConfiguration::Instance().Replace(std::vector<std::pair<std::string, std::string>>{{"OTHER", "2"}});
    EXPECT_EQ(ServerConfiguration::Instance().GetInt("AD_FREQUENCY", 3), 3);
}

}  // namespace

namespace {

// Context and reason must match in the same report, so a capping reported while reading one source
// cannot pass for another.
bool Reported(const testsupport::FakePlatformService& service, const std::string& context) {
    for (const auto& r : service.reports)
        if (r.context == context && r.reason.find("capped") != std::string::npos) return true;
    return false;
}

}  // namespace

// Counts read from the save or from another device's document are cut to what the game can grant
// (and reported); the crystal balance saturates instead of wrapping.
TEST_F(InventoryTest, StoredAndDownloadedCountsAreCappedAndTheBalanceSaturates) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The smallest number of levels whose health bonus leaves the 32-bit range: 26843546 * 80 =
    // 2147483680, which is 33 above the maximum. The damage count does the same at 10 a level.
    // Reading them back after the restart must cut both to 5 before CharacterData multiplies.
    inv().Add(ProductUpgradeHealth, 26843546);
    inv().Add(ProductUpgradeDamage, 300000000);
    inv().Add(ProductCrystals, kMax);
    EXPECT_EQ(inv().GetCount(ProductCrystals), kMax) << "500 more than the largest balance";
    inv().Add(ProductCrystals, kMax);
    EXPECT_EQ(inv().GetCount(ProductCrystals), kMax);
    Restart();
    EXPECT_EQ(inv().GetCount(ProductUpgradeHealth), 5);
    EXPECT_EQ(inv().GetCount(ProductUpgradeDamage), 5);
    EXPECT_EQ(inv().GetCount(ProductCrystals), kMax);
    EXPECT_EQ(CharacterData::Instance().GetHealth(), 400 + 80 * 5);
    EXPECT_EQ(CharacterData::Instance().GetDamage(), 30 + 10 * 5);
    EXPECT_TRUE(Reported(platform.get(), "Reading inventory.cloud"));

    // Another device's document: no first-run mark, the largest balance, counts no game grants.
    Json::Value document;
    // Product numbers and counts are both strings in the document, as in the secure store's legacy
    // entries.
    Json::Value& entries = document["inventory"]["a"];
    entries["0"] = std::to_string(kMax);
    entries["300"] = "26843546";
    entries["133"] = "7";   // an outfit piece is owned once
    entries["401"] = "-4";  // never fewer than none
    entries["302"] = "3";   // within reach: kept
    inv().OnCloudData(document);
    // The 5 levels already held and the 5 left of the downloaded count are not added together.
    EXPECT_EQ(inv().GetCount(ProductUpgradeHealth), 5);
    EXPECT_EQ(inv().GetCount(static_cast<EProducts>(133)), 1);
    EXPECT_EQ(inv().GetCount(static_cast<EProducts>(401)), 0);
    EXPECT_EQ(inv().GetCount(ProductUpgradeAgility), 3);
    EXPECT_TRUE(Reported(platform.get(), "Reading the cloud's character document"));
    inv().Init();  // the first-run gift on top of the largest balance
    // Wrapping would show as a negative balance here: 2147483647 + 500 in 32 bits is -2147483149.
    EXPECT_EQ(inv().GetCount(ProductCrystals), kMax);
}
