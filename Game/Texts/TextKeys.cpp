#include "Game/Texts/TextKeys.h"

#include "Game/Texts/TextManager.h"

namespace game {
namespace {

constexpr int kAchievementNames = 6;
constexpr int kItemNames = 13;

std::string ItemKey(const char* prefix, int itemId, int level) {
    std::string key = prefix + TextIdentifier(TextManager::Instance().EnglishText(kItemNames, itemId));
    if (level >= 0) key += "_" + std::to_string(level);
    return key;
}

}  // namespace

std::string TextIdentifier(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        if (c == '\'' || c == '"') continue;
        if (c == ' ' || c == '.') {
            key += '_';
        } else if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
        } else {
            key += c;
        }
    }
    return key;
}

std::string AchievementEventName(int achievementId) {
    return "ACHIEVEMENTS_" + TextIdentifier(TextManager::Instance().EnglishText(kAchievementNames, achievementId));
}

std::string ItemPriceKey(int itemId, int level) { return ItemKey("ITEM_", itemId, level); }
std::string ItemSaleKey(int itemId, int level) { return ItemKey("SALES_", itemId, level); }

}  // namespace game
