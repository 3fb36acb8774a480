#pragma once
// Keys of the remote configuration that override an offer's price and announce its sale. They are
// built from the offer's English name, whatever language is shown.
#include <cstdint>
#include <string>

namespace game {

namespace ShopKeys {
// "ITEM_" + name in upper case ("_" for blanks and full stops, quotes dropped), then "_" + level
// when the offer has several price levels.
std::string ItemKey(int32_t itemId, int32_t level, bool multiLevel);
// The same with "SALES_".
std::string SalesKey(int32_t itemId, int32_t level, bool multiLevel);
}  // namespace ShopKeys

}  // namespace game
