#pragma once
// Keys that must not depend on the language in force, derived from the English table:
// analytics names of achievements and the remote-configuration keys of shop prices and sales.
// The English text goes through StringUtils::ToIdentifier ("Orc's Doom" -> "ORCS_DOOM").
#include <string>

namespace game {

// "ACHIEVEMENTS_" + the identifier of the achievement's English name (category 6).
std::string AchievementEventName(int achievementId);

// "ITEM_" / "SALES_" + the identifier of the item's English name (category 13), followed by
// "_" and the level for an item with levels (pass a negative level for one without).
std::string ItemPriceKey(int itemId, int level = -1);
std::string ItemSaleKey(int itemId, int level = -1);

}  // namespace game
