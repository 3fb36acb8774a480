/*
 * Checks the identifiers made from English texts: first the plain conversion, then the
 * achievement, price and sale keys that put a prefix before it.
 */
#include "Game/Texts/TextKeys.h"

#include <gtest/gtest.h>

#include "Game/Foundation/StringUtils.h"

#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"

namespace game {
namespace {

// A space or a dot becomes one underscore each while quotes vanish, hence the two underscores in
// "MR__BIG_AXE".
TEST(TextKeys, IdentifierUpperCasesAndDropsQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Orc's Doom", "ORCS_DOOM"},
        {"Stolen Orc's Axe", "STOLEN_ORCS_AXE"},
        {"Slow motion", "SLOW_MOTION"},
        {"Mr. \"Big\" Axe", "MR__BIG_AXE"},
        {"ExtraScore", "EXTRASCORE"},
        {"", ""},
        {"Jäger", "JäGER"},  // only ASCII letters change case
    };
    for (auto [text, key] : cases) EXPECT_EQ(StringUtils::ToIdentifier(text), key) << text;
}

// The same item must give the same key to every player, so switching the language may not change
// it.
TEST(TextKeys, KeysComeFromEnglishWhateverLanguageIsInForce) {
    TextManager& tm = TextManager::Instance();
    for (int language : {lang::English, lang::German, lang::French}) {
        tm.SetLanguage(language);
        EXPECT_EQ(AchievementEventName(14), "ACHIEVEMENTS_ORCS_DOOM") << language;
        EXPECT_EQ(AchievementEventName(11), "ACHIEVEMENTS_MASTER_OF_THE_QUILLMOOR");
        EXPECT_EQ(ItemPriceKey(29), "ITEM_STOLEN_ORCS_AXE");
        EXPECT_EQ(ItemPriceKey(600, 3), "ITEM_HEALTH_3");
        EXPECT_EQ(ItemSaleKey(503), "SALES_SLOW_MOTION");
        // Zero is a real suffix and is appended like any other number.
        EXPECT_EQ(ItemSaleKey(611, 0), "SALES_MEGA_CRYSTAL_0");
    }
}

}  // namespace
}  // namespace game
