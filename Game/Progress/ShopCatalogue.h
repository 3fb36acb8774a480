#pragma once
// Every offer of the shop by shop item id, filled once at start-up after the equipment catalogue
// (offers point at its records) and read-only afterwards.
#include <map>

#include "Game/Progress/ShopItem.h"

namespace game {

class ShopCatalogue {
public:
    static ShopCatalogue& Instance();

    void Init();

    // Throws "Invalid item id" for an id the catalogue does not hold.
    const ShopItem& GetItem(int32_t id) const;
    // Null for an unknown id.
    const ShopItem* FindItem(int32_t id) const;
    const std::map<int32_t, ShopItem>& Items() const { return m_items; }

    // Whether some offer (of the category / of the category and subcategory) has a sale value above
    // 0 for the owned count of its main product.
    bool HasSale() const;
    bool HasSaleInCategory(EShopCategory category) const;
    bool HasSaleInSubcategory(EShopCategory category, EShopSubcategory subcategory) const;

private:
    ShopCatalogue() = default;
    void Add(const ShopItem& item) { m_items[item.id] = item; }
    bool AnySale(const EShopCategory* category, const EShopSubcategory* subcategory) const;
    std::map<int32_t, ShopItem> m_items;
};

}  // namespace game
