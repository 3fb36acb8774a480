/*
 * Checks the product catalogue through lookups by id, comparing records with tables of expected
 * values. The fixture fills the shared catalogue once, and each test then reads it through the
 * same reference. Two tests cover known products: outfit pieces with slot, skin and stats, then
 * the other kinds of record. The last one covers unknown ids, where a lookup itself adds a record,
 * so what it adds stays in the catalogue for whatever runs later in the process.
 */
#include "Game/Progress/EquipmentCatalogue.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace game;

namespace {

class EquipmentCatalogueTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so a record added by one test is not undone
    // for the next.
    static void SetUpTestSuite() { EquipmentCatalogue::Instance().Init(); }
    EquipmentCatalogue& cat = EquipmentCatalogue::Instance();
};

TEST_F(EquipmentCatalogueTest, OutfitRowsCarrySlotSkinAndStats) {
    struct Row {
        int32_t product;
        int32_t slot;
        const char* skin;
        int32_t health, damage, agility, stamina;
    };
    const Row rows[] = {
        {100, 3, "Weapon07", 0, 32, 0, 1}, {105, 3, "Weapon01", 0, 16, 0, 0}, {107, 3, "Weapon05", 0, 10, -1, 0},
        {108, 3, "Weapon09", 30, 62, 0, 0}, {122, 3, "Weapon23", 40, 120, -2, 0}, {133, 1, "Helmet03", 20, 0, -1, 0},
        {135, 1, "Helmet05", 75, 0, 0, 1}, {167, 2, "Armor07", 200, 0, -1, 0}, {208, 5, "Gloves08", 120, 0, 3, 0},
        {231, 4, "Boots02", 10, 0, 0, 0},  {232, 4, "Boots01", 15, 0, 0, 0},  {234, 4, "Boots04", 50, 5, 0, 0},
    };
    for (const auto& r : rows) {
        const EquipmentInfo& info = cat[r.product];
        EXPECT_EQ(info.id, r.product);
        EXPECT_FALSE(info.stackable);
        EXPECT_EQ(info.maxLevel, -1) << r.product;
        EXPECT_EQ(info.GetStat(StatSlot), r.slot) << r.product;
        EXPECT_EQ(info.GetSkin(), r.skin) << r.product;
        // A 0 in the table also matches a stat the record lacks, so these comparisons alone cannot
        // tell absent from zero.
        EXPECT_EQ(info.GetStat(StatHealth), r.health) << r.product;
        EXPECT_EQ(info.GetStat(StatDamage), r.damage) << r.product;
        EXPECT_EQ(info.GetStat(StatAgility), r.agility) << r.product;
        EXPECT_EQ(info.GetStat(StatStamina), r.stamina) << r.product;
    }
    // From 108 on the skin number is the product id minus 99.
    for (int32_t p = 108; p <= 122; ++p) {
        char skin[16];
        // Product 108 gives "Weapon09" and 122 gives "Weapon23". Lower ids break the rule (105 has
        // "Weapon01"), hence the loop's start.
        std::snprintf(skin, sizeof skin, "Weapon%02d", p - 99);
        EXPECT_EQ(cat[p].GetSkin(), skin);
    }
    // An armour piece without damage reads 0 and does not carry the stat at all.
    EXPECT_FALSE(cat[161].HasStat(StatDamage));
}

TEST_F(EquipmentCatalogueTest, OtherRecords) {
    struct Row {
        int32_t product;
        bool stackable;
        int32_t maxLevel;
        int32_t stat;  // the one stat the record carries, -1 none
    };
    // The row for -1 expects maxLevel 0, whereas the default record for an unknown id has -1, so
    // that default cannot satisfy it.
    const Row rows[] = {
        {2, false, 0, StatSlot},      {6, false, 0, StatSlot},    {300, false, 5, StatUpgrade}, {315, false, 5, StatUpgrade},
        {400, true, 1, StatBoost},    {401, true, 1, StatBoost},  {0, true, -1, -1},            {500, false, 5, -1},
        {503, false, 5, -1},          {-1, false, 0, -1},
    };
    for (const auto& r : rows) {
        const EquipmentInfo& info = cat[r.product];
        EXPECT_EQ(info.id, r.product);
        EXPECT_EQ(info.stackable, r.stackable) << r.product;
        EXPECT_EQ(info.maxLevel, r.maxLevel) << r.product;
        // With the HasStat check below, a size of 1 proves the named stat is the only one.
        EXPECT_EQ(info.stats.size(), r.stat < 0 ? 0u : 1u) << r.product;
        if (r.stat >= 0) {
            EXPECT_TRUE(info.HasStat(r.stat)) << r.product;
        }
        EXPECT_TRUE(info.parts.empty()) << r.product;
    }
    EXPECT_EQ(cat[2].GetStat(StatSlot), SubcategoryHelmets);
    EXPECT_EQ(cat[4].GetStat(StatSlot), SubcategoryGloves);
    EXPECT_EQ(cat[6].GetStat(StatSlot), SubcategoryWeapons);
}

TEST_F(EquipmentCatalogueTest, LookupOfAnUnknownProductStoresTheDefaultRecord) {
    // Taken before the insertions below, so that a container which moves its records as it grows
    // would be caught.
    const EquipmentInfo* held = &cat[101];
    EquipmentInfo& unknown = cat[303];
    EXPECT_EQ(unknown.id, ProductNone);
    EXPECT_FALSE(unknown.stackable);
    EXPECT_EQ(unknown.maxLevel, -1);
    EXPECT_TRUE(unknown.stats.empty());
    EXPECT_EQ(&cat[303], &unknown);  // stored, the same record next time
    for (int32_t p = 1000; p < 1100; ++p) cat[p];
    EXPECT_EQ(&cat[101], held);  // earlier records never move
    // A second insert under a known id keeps the first record.
    EquipmentInfo other;
    other.id = static_cast<EProducts>(101);
    other.maxLevel = 9;
    // The 9 must not replace the stored -1.
    cat.Insert(other);
    EXPECT_EQ(cat[101].maxLevel, -1);
}

}  // namespace
