#pragma once
// One offer of the shop, by shop item id: what it costs per level, where it is listed and which
// products one purchase grants. The first product added is the main product; its owned count is
// the offer's current level.
#include <map>
#include <string>
#include <vector>

#include "Game/Progress/EquipmentInfo.h"
#include "Game/Foundation/ShopTypes.h"

namespace game {

struct ShopItem {
    int32_t id = 0;  // also the text id of the name (category 13) and description (14)
    EShopCategory category = ShopCategoryNone;
    EShopSubcategory subcategory = static_cast<EShopSubcategory>(0);
    std::string icon;            // sprite-frame base name, without ".png"
    std::vector<int32_t> prices;  // crystals per level
    int32_t order = 0;           // position inside the subcategory
    bool consumable = false;
    int32_t requiredLevel = 0;   // character level needed for an outfit
    std::map<EProducts, int32_t> products;  // what one purchase grants, with counts
    const EquipmentInfo* mainProduct = nullptr;  // points into the equipment catalogue
    std::map<int32_t, int32_t> levelValues;  // upgrade level -> character level required

    // Adds a granted product; the first one becomes the main product.
    void AddProduct(EProducts product, int32_t count);

    // Throw "No main product found." when none was added.
    const EquipmentInfo& GetMainProduct() const;
    EProducts GetMainProductId() const;

    // The price at `level` (the main product's owned count); beyond the list the last price.
    // Unless `basePriceOnly`, the remote configuration's integer under ItemKey replaces it.
    int32_t GetPrice(int32_t level, bool basePriceOnly) const;
    // The sale value for the owned count `level`; 0 = no sale.
    int32_t GetSale(int32_t level) const;
};

}  // namespace game
