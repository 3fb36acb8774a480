/*
 * Builds the shop's offers from constant tables and answers lookups and sale queries over them.
 * Init turns table rows into ShopItem records through Offer, attaches one product to each and
 * stores them by item id, so a repeated id would replace the earlier offer. Lookups hand out
 * references or pointers into that stored map. The sale queries share one scan, which passes the
 * owned count from the inventory to the item's own sale rule.
 */
#include "Game/Progress/ShopCatalogue.h"

#include <string>

#include "Game/Progress/Inventory.h"

namespace game {
namespace {

// Prices are indexed by the owned count, from 0. With 2 owned, the next step on this ladder costs
// 5000 and reaches level 3, whose value in kValueLadder1 is 6.
const std::vector<int32_t> kPriceLadder1 = {500, 2000, 5000, 10000, 20000};
const std::vector<int32_t> kPriceLadder2 = {250, 1000, 2500, 5000, 10000};
const std::vector<int32_t> kValueLadder1 = {1, 3, 6, 10, 15};
const std::vector<int32_t> kValueLadder2 = {1, 2, 3, 4, 5};

struct UpgradeRow {
    int32_t item;
    EShopSubcategory subcategory;
    const char* icon;
    // Points at a shared ladder, so changing one ladder changes every upgrade row that refers to
    // it.
    const std::vector<int32_t>* prices;
    const std::vector<int32_t>* values;
    int32_t order;
    int32_t product;
};

const UpgradeRow kUpgrades[] = {
    {600, SubcategoryCharacter, "ShopItems/health", &kPriceLadder1, &kValueLadder1, 1, 300},
    {601, SubcategoryCharacter, "ShopItems/damage", &kPriceLadder1, &kValueLadder1, 2, 301},
    {602, SubcategoryCharacter, "ShopItems/agility", &kPriceLadder1, &kValueLadder1, 3, 302},
    {610, SubcategoryPowerups, "ShopItems/crystals", &kPriceLadder2, &kValueLadder2, 1, 310},
    {611, SubcategoryPowerups, "ShopItems/megacrystal", &kPriceLadder2, &kValueLadder2, 2, 311},
    {615, SubcategoryPowerups, "ShopItems/extrascore", &kPriceLadder2, &kValueLadder2, 3, 315},
    {612, SubcategoryPowerups, "ShopItems/healing", &kPriceLadder1, &kValueLadder1, 4, 312},
    {614, SubcategoryPowerups, "ShopItems/magnet", &kPriceLadder2, &kValueLadder2, 5, 314},
    {613, SubcategoryPowerups, "ShopItems/immortality", &kPriceLadder1, &kValueLadder1, 6, 313},
};

struct BoostRow {
    int32_t item;
    const char* icon;
    int32_t price;
    int32_t order;
    int32_t product;
};

// Item and product ids run in opposite directions here, so neither can be derived from the other.
const BoostRow kBoosts[] = {
    {702, "ShopItems/magnet", 75, 0, 400},
    {701, "ShopItems/immortality", 5000, 1, 401},
};

struct WeaponRow {
    int32_t item;
    int32_t price;
    int32_t requiredLevel;
    int32_t order;
    int32_t product;
    const char* picture;
};

// Each product id is the item id plus 90, while the picture number follows neither id. Rows are
// sorted by order, not by item id.
const WeaponRow kWeapons[] = {
    {11, 250, 1, 1, 101, "02"},     {21, 300, 2, 2, 111, "12"},     {17, 500, 3, 3, 107, "05"},
    {22, 750, 4, 4, 112, "13"},     {15, 1000, 5, 5, 105, "01"},    {23, 1500, 6, 6, 113, "14"},
    {14, 2500, 7, 7, 104, "04"},    {24, 3500, 9, 8, 114, "15"},    {13, 5000, 10, 9, 103, "03"},
    {25, 7500, 12, 10, 115, "16"},  {10, 10000, 13, 11, 100, "07"}, {26, 15000, 15, 12, 116, "17"},
    {12, 20000, 16, 13, 102, "06"}, {27, 25000, 18, 14, 117, "18"}, {16, 30000, 19, 15, 106, "08"},
    {28, 35000, 21, 16, 118, "19"}, {18, 40000, 22, 17, 108, "09"}, {29, 45000, 24, 18, 119, "20"},
    {19, 50000, 25, 19, 109, "10"}, {30, 55000, 27, 20, 120, "21"}, {31, 60000, 28, 21, 121, "22"},
    {20, 70000, 30, 22, 110, "11"}, {32, 70000, 30, 23, 122, "23"},
};

// The ladder shared by helmets, armour, gloves and boots, row k = order k.
struct PieceRow {
    int32_t price;
    int32_t requiredLevel;
    int32_t offset;  // added to the group's item and product bases
    const char* picture;
};

// The last two rows swap offsets: the 30000 piece has offset 7 and the 40000 piece offset 6. For
// helmets these become item 107 with product 138, then item 106 with product 137.
const PieceRow kPieceLadder[] = {
    {250, 1, 0, "01"},    {500, 3, 1, "02"},    {1000, 5, 2, "03"},   {5000, 7, 3, "04"},
    {10000, 10, 4, "05"}, {20000, 15, 5, "06"}, {30000, 20, 7, "08"}, {40000, 25, 6, "07"},
};

struct PieceGroup {
    EShopSubcategory subcategory;
    // Bases must stay further apart than the largest ladder offset, 7, or the ids of two groups
    // would collide.
    int32_t itemBase;
    int32_t productBase;
    const char* iconStem;
};

const PieceGroup kPieceGroups[] = {
    {SubcategoryHelmets, 100, 131, "Outfit/Helmets/shop_helmet_"},
    {SubcategoryArmor, 200, 161, "Outfit/Armors/shop_armor_"},
    {SubcategoryGloves, 300, 201, "Outfit/Gloves/shop_gloves_"},
    {SubcategoryBoots, 400, 231, "Outfit/Boots/shop_boots_"},
};

ShopItem Offer(int32_t id, EShopCategory category, EShopSubcategory subcategory, std::string icon,
               std::vector<int32_t> prices, int32_t order) {
    ShopItem item;
    item.id = id;
    item.category = category;
    item.subcategory = subcategory;
    item.icon = std::move(icon);
    item.prices = std::move(prices);
    item.order = order;
    return item;
}

}  // namespace

ShopCatalogue& ShopCatalogue::Instance() {
    static ShopCatalogue catalogue;
    return catalogue;
}

void ShopCatalogue::Init() {
    for (const auto& row : kUpgrades) {
        ShopItem item = Offer(row.item, ShopCategoryUpgrades, row.subcategory, row.icon, *row.prices, row.order);
        // Levels are keyed from 1 while the ladder starts at index 0, so the first value lands
        // under key 1.
        for (size_t level = 0; level < row.values->size(); ++level)
            item.levelValues[static_cast<int32_t>(level) + 1] = (*row.values)[level];
        item.AddProduct(static_cast<EProducts>(row.product), 1);
        Add(item);
    }
    for (const auto& row : kBoosts) {
        // The braces make a one-element price list, not a list of that length. ShopItem treats a
        // single price as an offer without levels, which affects both its configuration key and
        // its sale rule.
        ShopItem item = Offer(row.item, ShopCategoryUpgrades, SubcategoryBoosts, row.icon, {row.price}, row.order);
        item.consumable = true;
        item.AddProduct(static_cast<EProducts>(row.product), 1);
        Add(item);
    }
    for (const auto& row : kWeapons) {
        ShopItem item = Offer(row.item, ShopCategoryInventory, SubcategoryWeapons,
                              std::string("Outfit/Weapons/shop_weapon_") + row.picture, {row.price}, row.order);
        item.requiredLevel = row.requiredLevel;
        item.AddProduct(static_cast<EProducts>(row.product), 1);
        Add(item);
    }
    for (const auto& group : kPieceGroups) {
        // Order comes from the row's position, counted from 1 afresh in each group, so moving a
        // ladder row moves the piece in all four lists.
        int32_t order = 0;
        for (const auto& row : kPieceLadder) {
            ShopItem item = Offer(group.itemBase + row.offset, ShopCategoryInventory, group.subcategory,
                                  std::string(group.iconStem) + row.picture, {row.price}, ++order);
            item.requiredLevel = row.requiredLevel;
            item.AddProduct(static_cast<EProducts>(group.productBase + row.offset), 1);
            Add(item);
        }
    }
}

const ShopItem& ShopCatalogue::GetItem(int32_t id) const {
    auto it = m_items.find(id);
    // The thrown value is a string literal, so a handler has to catch const char*, not
    // std::exception.
    if (it == m_items.end()) throw "Invalid item id";
    return it->second;
}

const ShopItem* ShopCatalogue::FindItem(int32_t id) const {
    auto it = m_items.find(id);
    return it != m_items.end() ? &it->second : nullptr;
}

// A null filter matches everything, and the scan stops at the first offer on sale.
bool ShopCatalogue::AnySale(const EShopCategory* category, const EShopSubcategory* subcategory) const {
    for (const auto& [id, item] : m_items) {
        if (category && item.category != *category) continue;
        if (subcategory && item.subcategory != *subcategory) continue;
        if (!item.mainProduct) continue;
        // An offer with a single price reports 0 once its main product is owned, so such pieces
        // drop out of the sale check.
        if (item.GetSale(Inventory::Instance().GetCount(item.mainProduct->id)) > 0) return true;
    }
    return false;
}

bool ShopCatalogue::HasSale() const { return AnySale(nullptr, nullptr); }
bool ShopCatalogue::HasSaleInCategory(EShopCategory category) const { return AnySale(&category, nullptr); }
// Both filters must match the same offer: boosts are filed under ShopCategoryUpgrades, so asking
// for them in ShopCategoryInventory gives false.
bool ShopCatalogue::HasSaleInSubcategory(EShopCategory category, EShopSubcategory subcategory) const {
    return AnySale(&category, &subcategory);
}

}  // namespace game
