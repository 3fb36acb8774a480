/*
 * Builds the table of ownable products from constant rows and id lists. Init() runs the group
 * methods, which start from Record(), add the stats or skin of their group and hand the result to
 * Insert(). Insert() keeps the first record stored under an id, while operator[] stores a default
 * for an id it does not find. Init() therefore has to run before products are looked up: a default
 * created earlier would stay and the real record would be dropped.
 */
#include "Game/Progress/EquipmentCatalogue.h"

#include <cstdint>
#include <utility>

namespace game {
namespace {

// INT32_MIN rather than 0 or -1, because small negative numbers are real stat values here, such as
// an agility of -2.
constexpr int32_t kNo = INT32_MIN;  // a stat the piece does not have

// The four numbers are read in the order health, damage, agility, stamina, and a swapped pair
// would still compile. Product 106 reads as health 15, damage 52, agility 1 and no stamina.
struct OutfitRow {
    int32_t product;
    EShopSubcategory slot;
    const char* skin;
    int32_t health, damage, agility, stamina;
};

// Outfit pieces in product order; the shop offer granting each is listed in the shop catalogue.
constexpr OutfitRow kOutfits[] = {
    {100, SubcategoryWeapons, "Weapon07", kNo, 32, kNo, 1},
    {101, SubcategoryWeapons, "Weapon02", kNo, 5, kNo, kNo},
    {102, SubcategoryWeapons, "Weapon06", kNo, 42, kNo, kNo},
    {103, SubcategoryWeapons, "Weapon03", 5, 26, kNo, kNo},
    {104, SubcategoryWeapons, "Weapon04", kNo, 21, 1, kNo},
    {105, SubcategoryWeapons, "Weapon01", kNo, 16, kNo, kNo},
    {106, SubcategoryWeapons, "Weapon08", 15, 52, 1, kNo},
    {107, SubcategoryWeapons, "Weapon05", kNo, 10, -1, kNo},
    {108, SubcategoryWeapons, "Weapon09", 30, 62, kNo, kNo},
    {109, SubcategoryWeapons, "Weapon10", 30, 75, 2, kNo},
    {110, SubcategoryWeapons, "Weapon11", 50, 100, kNo, kNo},
    {111, SubcategoryWeapons, "Weapon12", kNo, 7, -2, kNo},
    {112, SubcategoryWeapons, "Weapon13", kNo, 15, -2, kNo},
    {113, SubcategoryWeapons, "Weapon14", kNo, 20, -2, kNo},
    {114, SubcategoryWeapons, "Weapon15", kNo, 25, -2, kNo},
    {115, SubcategoryWeapons, "Weapon16", kNo, 30, -2, kNo},
    {116, SubcategoryWeapons, "Weapon17", kNo, 40, -2, kNo},
    {117, SubcategoryWeapons, "Weapon18", kNo, 50, -2, kNo},
    {118, SubcategoryWeapons, "Weapon19", 10, 60, -2, kNo},
    {119, SubcategoryWeapons, "Weapon20", 20, 72, -2, kNo},
    {120, SubcategoryWeapons, "Weapon21", 20, 90, -2, kNo},
    {121, SubcategoryWeapons, "Weapon22", 20, 98, -2, kNo},
    {122, SubcategoryWeapons, "Weapon23", 40, 120, -2, kNo},
    {131, SubcategoryHelmets, "Helmet01", 10, kNo, kNo, kNo},
    {132, SubcategoryHelmets, "Helmet02", 15, 5, kNo, kNo},
    {133, SubcategoryHelmets, "Helmet03", 20, kNo, -1, kNo},
    {134, SubcategoryHelmets, "Helmet04", 50, kNo, 1, kNo},
    {135, SubcategoryHelmets, "Helmet05", 75, kNo, kNo, 1},
    {136, SubcategoryHelmets, "Helmet06", 100, kNo, kNo, kNo},
    {137, SubcategoryHelmets, "Helmet07", 150, kNo, kNo, kNo},
    {138, SubcategoryHelmets, "Helmet08", 120, kNo, kNo, kNo},
    {161, SubcategoryArmor, "Armor01", 10, kNo, kNo, kNo},
    {162, SubcategoryArmor, "Armor02", 15, kNo, kNo, kNo},
    {163, SubcategoryArmor, "Armor03", 20, kNo, -1, kNo},
    {164, SubcategoryArmor, "Armor04", 50, kNo, 1, kNo},
    {165, SubcategoryArmor, "Armor05", 75, 3, kNo, kNo},
    {166, SubcategoryArmor, "Armor06", 100, 5, kNo, kNo},
    {167, SubcategoryArmor, "Armor07", 200, kNo, -1, kNo},
    {168, SubcategoryArmor, "Armor08", 130, kNo, 3, kNo},
    {201, SubcategoryGloves, "Gloves01", 10, kNo, kNo, kNo},
    {202, SubcategoryGloves, "Gloves02", 15, kNo, 1, kNo},
    {203, SubcategoryGloves, "Gloves03", 20, kNo, 1, kNo},
    {204, SubcategoryGloves, "Gloves04", 50, kNo, 1, kNo},
    {205, SubcategoryGloves, "Gloves05", 75, kNo, kNo, kNo},
    {206, SubcategoryGloves, "Gloves06", 100, kNo, 1, kNo},
    {207, SubcategoryGloves, "Gloves07", 170, kNo, -1, kNo},
    {208, SubcategoryGloves, "Gloves08", 120, kNo, 3, kNo},
    {231, SubcategoryBoots, "Boots02", 10, kNo, kNo, kNo},
    {232, SubcategoryBoots, "Boots01", 15, kNo, kNo, kNo},
    {233, SubcategoryBoots, "Boots03", 20, kNo, 1, kNo},
    {234, SubcategoryBoots, "Boots04", 50, 5, kNo, kNo},
    {235, SubcategoryBoots, "Boots05", 75, kNo, 1, kNo},
    {236, SubcategoryBoots, "Boots06", 100, kNo, 2, kNo},
    {237, SubcategoryBoots, "Boots07", 170, kNo, -1, kNo},
    {238, SubcategoryBoots, "Boots08", 120, kNo, 3, kNo},
};

// Worn when a slot holds no bought piece.
constexpr std::pair<int32_t, EShopSubcategory> kDefaultPieces[] = {
    {ProductDefaultHelmet, SubcategoryHelmets}, {ProductDefaultArmor, SubcategoryArmor},
    {ProductDefaultGloves, SubcategoryGloves},  {ProductDefaultBoots, SubcategoryBoots},
    {ProductDefaultWeapon, SubcategoryWeapons},
};

// Leaves parts and stats empty for the caller to fill before Insert(), which stores a copy; later
// edits to the caller's record do not reach the catalogue.
EquipmentInfo Record(int32_t product, bool stackable, int32_t maxLevel) {
    EquipmentInfo info;
    info.id = static_cast<EProducts>(product);
    info.stackable = stackable;
    info.maxLevel = maxLevel;
    return info;
}

}  // namespace

EquipmentCatalogue& EquipmentCatalogue::Instance() {
    static EquipmentCatalogue catalogue;
    return catalogue;
}

EquipmentInfo& EquipmentCatalogue::operator[](EProducts product) {
    auto it = m_records.find(product);
    // The default keeps the id ProductNone, not the id asked for, so a product without a real
    // record can be told by its id.
    if (it == m_records.end()) it = m_records.emplace(product, EquipmentInfo{}).first;
    return it->second;
}

// As emplace never overwrites, a second Init() leaves the stored records as they are.
void EquipmentCatalogue::Insert(const EquipmentInfo& info) { m_records.emplace(info.id, info); }

void EquipmentCatalogue::Init() {
    AddOutfits();
    AddUpgrades();
    AddSpecialProducts();
    AddSkills();
    // Stored explicitly so that ProductNone has maxLevel 0; a record created by a lookup would
    // have -1.
    Insert(Record(ProductNone, false, 0));
}

void EquipmentCatalogue::AddOutfits() {
    for (const auto& row : kOutfits) {
        EquipmentInfo info = Record(row.product, false, -1);
        info.stats[StatSlot] = row.slot;
        const std::pair<EquipmentStat, int32_t> values[] = {
            {StatHealth, row.health}, {StatDamage, row.damage}, {StatAgility, row.agility}, {StatStamina, row.stamina}};
        // A skipped value leaves HasStat() false and GetStat() at 0; a stored kNo would come back
        // as a huge negative stat. Row 103 thus gets health 5 and damage 26, with no agility or
        // stamina entry.
        for (const auto& [stat, value] : values)
            if (value != kNo) info.stats.emplace(stat, value);
        info.parts[kPartSkin] = row.skin;
        Insert(info);
    }
    // Default pieces get no skin and no stat but their slot, and maxLevel 0 where the rows above
    // have -1.
    for (const auto& [product, slot] : kDefaultPieces) {
        EquipmentInfo info = Record(product, false, 0);
        info.stats[StatSlot] = slot;
        Insert(info);
    }
}

void EquipmentCatalogue::AddUpgrades() {
    for (int32_t product : {300, 301, 302, 310, 311, 312, 313, 314, 315}) {
        EquipmentInfo info = Record(product, false, 5);
        // GetStat() returns 0 with or without this entry; what the entry changes is HasStat(),
        // which tells an upgrade from a skill.
        info.stats[StatUpgrade] = 0;
        Insert(info);
    }
    // Unlike the upgrades above, these stack and have a single level.
    for (int32_t product : {400, 401}) {
        EquipmentInfo info = Record(product, true, 1);
        info.stats[StatBoost] = 0;
        Insert(info);
    }
}

void EquipmentCatalogue::AddSpecialProducts() { Insert(Record(ProductCrystals, true, -1)); }

// Five levels like the upgrades, but no StatUpgrade entry.
void EquipmentCatalogue::AddSkills() {
    for (int32_t product : {500, 501, 502, 503}) Insert(Record(product, false, 5));
}

}  // namespace game
