/*
 * Checks how arguments and numbers are put into the placeholders of a text, comparing whole
 * strings so that a placeholder left standing shows up as well as a wrong value.
 */
#include "Game/Texts/TextFormat.h"

#include <gtest/gtest.h>

#include "Game/Foundation/StringUtils.h"

namespace game {
namespace {

TEST(TextFormat, ReplaceAllFillsEveryOccurrence) {
    using StringUtils::Replace;
    EXPECT_EQ(Replace("Best {threshold}% of {threshold}", "{threshold}", "40"), "Best 40% of 40");
    EXPECT_EQ(Replace("Run {threshold}", "{value}", "3"), "Run {threshold}");
    // A value holding the placeholder itself is not filled again.
    EXPECT_EQ(Replace("{0} and {0}", "{0}", "{0}{0}"), "{0}{0} and {0}{0}");
}

// Only the first "{0}" is filled, so a second one stays. An empty argument fills nothing: "{0}"
// remains visible instead of leaving a gap.
TEST(TextFormat, FirstArgumentOnly) {
    const struct {
        const char* text;
        const char* argument;
        const char* shown;
    } cases[] = {
        {"Start in {0} seconds", "7", "Start in 7 seconds"},
        {"{0} then {0}", "7", "7 then {0}"},
        {"No placeholder", "7", "No placeholder"},
        {"Start in {0} seconds", "", "Start in {0} seconds"},
    };
    for (const auto& c : cases) EXPECT_EQ(FillFirstArgument(c.text, c.argument), c.shown) << c.text;
}

TEST(TextFormat, NumbersCutTheFractionAndDistancesAddMetres) {
    std::string text = "Run {threshold_distance}, {threshold} times";
    // Both calls edit the text in place. The braces belong to the searched name, so "{threshold}"
    // cannot match inside "{threshold_distance}".
    StringUtils::ReplaceAll(text, "{threshold_distance}", StringUtils::FormatDistance(250.6f, true));
    StringUtils::ReplaceNumber(text, "{threshold}", 12.99f);
    EXPECT_EQ(text, "Run 250 m, 12 times");
}

}  // namespace
}  // namespace game
