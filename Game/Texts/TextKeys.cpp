/*
 * Builds keys by fetching a name from TextManager's English table, turning it into an identifier
 * and adding a prefix.
 */
#include "Game/Texts/TextKeys.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"

namespace game {
namespace {

constexpr int kAchievementNames = 6;
constexpr int kItemNames = 13;

std::string ItemKey(const char* prefix, int itemId, int level) {
    // Before the first SetLanguage there is no English table, and the key would be made from the
    // "13/id" fallback text.
    std::string key = prefix + StringUtils::ToIdentifier(TextManager::Instance().EnglishText(kItemNames, itemId));
    // Level 0 counts as a level: "Orc's Doom" gives ITEM_ORCS_DOOM_0, and with -1 ITEM_ORCS_DOOM.
    if (level >= 0) key += "_" + std::to_string(level);
    return key;
}

}  // namespace

std::string AchievementEventName(int achievementId) {
    return "ACHIEVEMENTS_" + StringUtils::ToIdentifier(TextManager::Instance().EnglishText(kAchievementNames, achievementId));
}

std::string ItemPriceKey(int itemId, int level) { return ItemKey("ITEM_", itemId, level); }
std::string ItemSaleKey(int itemId, int level) { return ItemKey("SALES_", itemId, level); }

}  // namespace game
