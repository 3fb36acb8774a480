// The terrain-pattern enumeration: chains of one start, middles and one end whose edge heights
// join, shorter first and in odometer order; and the named patterns every zone builds from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Level/Zone/ZoneGround.h"
#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Level/Tiles/TilePattern.h"

using namespace game;

namespace {

// Reduces a chain to its piece names, so that chains compare as plain strings and a failed check
// prints something readable.
std::vector<std::string> Names(const TileSequence& chain) {
    std::vector<std::string> names;
    for (const TileDesc& piece : chain) names.push_back(piece.name);
    return names;
}

// The call inside picks the overload for a single chain, which is why that one has to be declared
// first.
std::vector<std::vector<std::string>> Names(const std::vector<TileSequence>& chains) {
    std::vector<std::vector<std::string>> names;
    for (const TileSequence& chain : chains) names.push_back(Names(chain));
    return names;
}

// The two digits in a name are the piece's left and right edge heights, so "X_32_" goes from 3 to
// 2. The frame count of 1 and the false ground flag play no part in joining.
TileDesc Piece(const char* name) { return TileDesc(name, 1, false); }

TEST(TilePatterns, TheOdometerTurnsTheLastPlaceFastestAndWrapsToAllZeros) {
    std::vector<size_t> indices(3, 0);
    std::vector<std::vector<size_t>> seen{indices};
    while (TilePatterns::NextCombination(indices, 2, 3, 2)) seen.push_back(indices);
    // The all-zero start is put in by hand because NextCombination advances before it answers.
    // Eleven calls return true, and the twelfth returns false and wraps.
    ASSERT_EQ(seen.size(), 12u);  // 2 starts x 3 middles x 2 ends
    EXPECT_EQ(seen[1], (std::vector<size_t>{0, 0, 1}));
    EXPECT_EQ(seen[2], (std::vector<size_t>{0, 1, 0}));
    // Position 5 is 0 * 6 + 2 * 2 + 1, the last tuple of start 0; the next step carries into the
    // first place.
    EXPECT_EQ(seen[5], (std::vector<size_t>{0, 2, 1}));
    EXPECT_EQ(seen[6], (std::vector<size_t>{1, 0, 0}));
    EXPECT_EQ(seen[11], (std::vector<size_t>{1, 2, 1}));
    EXPECT_EQ(indices, (std::vector<size_t>{0, 0, 0}));
}

TEST(TilePatterns, ChainsOfASmallSetWorkedOutByHand) {
    // Starts of right height 2 and 1; middles 2-2, 2-1, 1-1; ends 1-0 and 2-0.
    const std::vector<TileDesc> starts{Piece("X_32_"), Piece("Y_31_")};
    // "A_22_" and "A_11_" keep the height and "A_21_" lowers it. No middle leads from 1 back to 2,
    // which keeps the set of valid chains small enough to list.
    const std::vector<TileDesc> middles{Piece("A_22_"), Piece("A_21_"), Piece("A_11_")};
    const std::vector<TileDesc> ends{Piece("A_10_"), Piece("A_20_")};
    const std::vector<std::vector<std::string>> expected{
        {"X_32_", "A_20_"},           {"Y_31_", "A_10_"},           // length 2
        {"X_32_", "A_22_", "A_20_"},  {"X_32_", "A_21_", "A_10_"},  // length 3, start 0
        {"Y_31_", "A_11_", "A_10_"},                                // length 3, start 1
    };
    // The limit of 3 is a maximum, so length 2 is included. X ends at 2 and joins only "A_20_", Y
    // ends at 1 and joins only "A_10_"; of the 12 tuples of length 3 just three join at both
    // seams.
    EXPECT_EQ(Names(TilePatterns::Enumerate(starts, middles, ends, 3)), expected);

    // Length 4 adds, in tuple order: X 22 22 20, X 22 21 10, X 21 11 10, Y 11 11 10.
    const auto four = Names(TilePatterns::Enumerate(starts, middles, ends, 4));
    // The five shorter chains come first and four of length 4 follow, picked from 2 * 3 * 3 * 2 =
    // 36 tuples. That is why the new ones start at index 5.
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four[5], (std::vector<std::string>{"X_32_", "A_22_", "A_22_", "A_20_"}));
    EXPECT_EQ(four[6], (std::vector<std::string>{"X_32_", "A_22_", "A_21_", "A_10_"}));
    EXPECT_EQ(four[7], (std::vector<std::string>{"X_32_", "A_21_", "A_11_", "A_10_"}));
    EXPECT_EQ(four[8], (std::vector<std::string>{"Y_31_", "A_11_", "A_11_", "A_10_"}));
}

TEST(TilePatterns, ShortAndDegenerateSets) {
    const std::vector<TileDesc> none;
    // Length 2 never reads the middles: one joined pair gives one chain, a broken one none.
    EXPECT_EQ(Names(TilePatterns::Enumerate({Piece("C_31_")}, none, {Piece("C_10_")}, 2)),
              (std::vector<std::vector<std::string>>{{"C_31_", "C_10_"}}));
    // The start's right height is 1 and the end's left height is 2, so the only pair fails.
    EXPECT_TRUE(TilePatterns::Enumerate({Piece("C_31_")}, none, {Piece("A_20_")}, 2).empty());
    // Without middles the longer lengths give nothing; below 2 there is no chain at all.
    EXPECT_EQ(TilePatterns::Enumerate({Piece("C_31_")}, none, {Piece("C_10_")}, 6).size(), 1u);
    // The three sets would join into a chain of length 3, so the result is empty purely because of
    // the limit.
    EXPECT_TRUE(TilePatterns::Enumerate({Piece("C_31_")}, {Piece("A_11_")}, {Piece("C_10_")}, 1).empty());
    EXPECT_TRUE(TilePatterns::Enumerate(none, {Piece("A_11_")}, {Piece("C_10_")}, 4).empty());
    EXPECT_TRUE(TilePatterns::Enumerate({Piece("C_31_")}, {Piece("A_11_")}, none, 4).empty());
}

TEST(TilePatterns, EveryZoneBuildsTheThirtyOneNamedPatterns) {
    // Only "p" has a pattern of length 1, so the names add up to 6 + 5 * 5 = 31. From length 3 on
    // each count doubles, as every further middle can lead to either of two heights.
    const std::map<std::string, std::vector<size_t>> counts{// lengths 1 to 6; 0 for a name that is absent
                                                            {"p", {1, 4, 6, 12, 24, 48}},
                                                            {"g", {0, 3, 4, 8, 16, 32}},
                                                            {"s", {0, 1, 2, 4, 8, 16}},
                                                            {"gi", {0, 2, 4, 8, 16, 32}},
                                                            {"pi", {0, 2, 4, 8, 16, 32}},
                                                            {"si", {0, 1, 2, 4, 8, 16}}};
    for (const ZoneDescription& zone : ZoneTable::All()) {
        TilePatterns::Clear();
        // A leftover pattern shows that CreateTileSet replaces the shared registry: were it merely
        // added to, "stale" would still be found and the total would be 32.
        TilePatterns::Add(TilePattern("stale").AddVariant({Piece("A_11_")}));
        ZoneGround::CreateTileSet(zone);
        EXPECT_EQ(TilePatterns::All().size(), 31u);
        EXPECT_EQ(TilePatterns::Find("stale"), nullptr);
        for (const auto& [base, perLength] : counts) {
            for (size_t length = 1; length <= 6; ++length) {
                const TilePattern* pattern = TilePatterns::Find(base + "_" + std::to_string(length));
                // A count of zero means that the name must be missing altogether, not that it
                // exists with no variants.
                if (perLength[length - 1] == 0) {
                    EXPECT_EQ(pattern, nullptr) << base << length;
                    continue;
                }
                ASSERT_NE(pattern, nullptr) << base << length;
                EXPECT_EQ(pattern->GetVariants().size(), perLength[length - 1]) << base << length;
            }
        }
        EXPECT_EQ(TilePatterns::Find("p_7"), nullptr);
        for (const auto& [name, pattern] : TilePatterns::All())
            for (const TileSequence& chain : pattern.GetVariants())
                for (size_t i = 1; i < chain.size(); ++i)
                    EXPECT_EQ(chain[i - 1].rightHeight, chain[i].leftHeight) << name;
    }

    // From here on the checks read what the last zone of the loop left in the registry. The pair
    // "A_32_", "A_20_" appears twice on purpose: equal chains from different sources are kept, and
    // the order is part of the check.
    EXPECT_EQ(Names(TilePatterns::Get("p_2").GetVariants()),
              (std::vector<std::vector<std::string>>{
                  {"C_31_", "C_10_"}, {"A_32_", "A_20_"}, {"B_31_", "D_10_"}, {"A_32_", "A_20_"}}));
    // Every chain has to reach the left height 1 of "A_10_". After "A_32_" only "A_21_" does that
    // and after "B_31_" only "A_11_", so there are two variants and not four.
    EXPECT_EQ(Names(TilePatterns::Get("s_3").GetVariants()),
              (std::vector<std::vector<std::string>>{{"A_32_", "A_21_", "A_10_"}, {"B_31_", "A_11_", "A_10_"}}));
    // Here both heights are allowed before the end, with "A_23_" taking over at 2 and "A_13_" at
    // 1. Each start therefore has two middles, giving four variants.
    EXPECT_EQ(Names(TilePatterns::Get("g_3").GetVariants()),
              (std::vector<std::vector<std::string>>{{"A_32_", "A_22_", "A_23_"},
                                                     {"A_32_", "A_21_", "A_13_"},
                                                     {"B_31_", "A_11_", "A_13_"},
                                                     {"B_31_", "A_12_", "A_23_"}}));
    // With 48 chains only the outer pieces are checked by name; the seams between them were
    // covered in the loop over all patterns.
    for (const TileSequence& chain : TilePatterns::Get("p_6").GetVariants()) {
        EXPECT_TRUE(chain.front().name == "A_32_" || chain.front().name == "B_31_");
        EXPECT_TRUE(chain.back().name == "A_20_" || chain.back().name == "D_10_");
    }
    for (const char* inner : {"gi_4", "pi_5", "si_6"})
        for (const TileSequence& chain : TilePatterns::Get(inner).GetVariants())
            EXPECT_TRUE(chain.front().name == "B_32_" || chain.front().name == "B_31_") << inner;
    // The piece stems carry their frame counts and whether a surface tile tops them.
    const TileDesc& first = TilePatterns::Get("p_1").GetVariants()[0][0];
    EXPECT_EQ(first.spriteCount, 3);
    EXPECT_TRUE(first.ground);
    // The first piece of this pattern is "C_31_", and its four frames against the three above show
    // that the count belongs to the piece and is not one shared value.
    EXPECT_EQ(TilePatterns::Get("p_2").GetVariants()[0][0].spriteCount, 4);
}

}  // namespace
