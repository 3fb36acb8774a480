#include "Game/Texts/TextFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TextFormat, ReplaceAllFillsEveryOccurrence) {
    EXPECT_EQ(ReplaceAll("Best {threshold}% of {threshold}", "{threshold}", "40"), "Best 40% of 40");
    EXPECT_EQ(ReplaceAll("Run {threshold}", "{value}", "3"), "Run {threshold}");
    // A value holding the placeholder itself is not filled again.
    EXPECT_EQ(ReplaceAll("{0} and {0}", "{0}", "{0}{0}"), "{0}{0} and {0}{0}");
}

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
    EXPECT_EQ(WholeNumberText(12.99), "12");
    EXPECT_EQ(WholeNumberText(-0.5), "0");
    EXPECT_EQ(WholeNumberText(-3.7), "-3");
    EXPECT_EQ(WholeNumberText(1e6), "1000000");
    EXPECT_EQ(DistanceText(250.6), "250 m");
}

}  // namespace
}  // namespace game
