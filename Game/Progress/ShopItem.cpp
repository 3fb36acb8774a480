#include "Game/Progress/ShopItem.h"

#include "Game/Settings/ServerConfiguration.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopKeys.h"

namespace game {

void ShopItem::AddProduct(EProducts product, int32_t count) {
    products[product] = count;
    if (!mainProduct) mainProduct = &EquipmentCatalogue::Instance()[product];
}

const EquipmentInfo& ShopItem::GetMainProduct() const {
    if (!mainProduct) throw "No main product found.";
    return *mainProduct;
}

EProducts ShopItem::GetMainProductId() const { return GetMainProduct().id; }

int32_t ShopItem::GetPrice(int32_t level, bool basePriceOnly) const {
    if (prices.empty()) return 0;
    const auto n = static_cast<int32_t>(prices.size());
    const int32_t base = level < 0 ? prices.front() : (level < n ? prices[static_cast<size_t>(level)] : prices.back());
    if (basePriceOnly) return base;
    const int32_t remote = ServerConfiguration::Instance().GetInt(ShopKeys::ItemKey(id, level, n > 1), base);
    // A negative price from the server would pay the player for buying: keep the built-in one.
    return remote < 0 ? base : remote;
}

int32_t ShopItem::GetSale(int32_t level) const {
    const bool multiLevel = prices.size() > 1;
    if (!multiLevel && level != 0) return 0;  // a single piece already owned is not on sale
    return ServerConfiguration::Instance().GetInt(ShopKeys::SalesKey(id, level, multiLevel), 0);
}

}  // namespace game
