/*
 * Makes ITEM_ and SALES_ keys from an item's English name, so a key does not depend on the
 * language in use.
 */
#include "Game/Shop/ShopKeys.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"

namespace game {
namespace {

constexpr int kItemNameCategory = 13;

std::string Build(const char* prefix, int32_t itemId, int32_t level, bool multiLevel) {
    std::string key = prefix + StringUtils::ToIdentifier(TextManager::Instance().EnglishText(kItemNameCategory, itemId));
    // The level counts only for multi-level items: level 2 appends "_2", otherwise the argument is
    // ignored.
    if (multiLevel) key += "_" + StringUtils::IntToString(level);
    return key;
}

}  // namespace

namespace ShopKeys {
std::string ItemKey(int32_t itemId, int32_t level, bool multiLevel) { return Build("ITEM_", itemId, level, multiLevel); }
std::string SalesKey(int32_t itemId, int32_t level, bool multiLevel) {
    return Build("SALES_", itemId, level, multiLevel);
}
}  // namespace ShopKeys

}  // namespace game
