#include "Game/Progress/ShopKeys.h"

#include "Game/Texts/TextKeys.h"

namespace game {

// The keys come from the texts' English-name derivation; an offer with one price level has no suffix.
namespace ShopKeys {
std::string ItemKey(int32_t itemId, int32_t level, bool multiLevel) {
    return ItemPriceKey(itemId, multiLevel ? level : -1);
}
std::string SalesKey(int32_t itemId, int32_t level, bool multiLevel) {
    return ItemSaleKey(itemId, multiLevel ? level : -1);
}
}  // namespace ShopKeys

}  // namespace game
