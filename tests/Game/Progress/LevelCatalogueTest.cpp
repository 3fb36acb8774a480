/*
 * Checks the shared level catalogue against known answers: how a flat index maps to world and
 * level, what happens to an index outside the range, and which star counts and segment names
 * belong to a world. Both tests only read the catalogue, so they need no fixture and can run in
 * any order.
 */
#include "Game/Progress/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace game;

namespace {

TEST(LevelCatalogue, IndexToWorldAndLevel) {
    const LevelCatalogue& cat = LevelCatalogue::Instance();
    struct Case {
        int32_t index;
        bool found;
        int32_t world, level, boss;
    };
    // Indexes count from 0 with ten levels to a world: 39 is 3 * 10 + 9, so world 4, level 10.
    const Case cases[] = {{0, true, 1, 1, -1}, {9, true, 1, 10, 2}, {10, true, 2, 1, -1}, {39, true, 4, 10, 3},
                          {40, false, 0, 0, 0}, {-1, false, 0, 0, 0}};
    for (const auto& c : cases) {
        // No row expects 77, so still finding it after a failed lookup shows that FindLevel left
        // the world untouched.
        int32_t world = 77, level = 77;
        EXPECT_EQ(cat.FindLevel(c.index, world, level), c.found) << c.index;
        if (c.found) {
            EXPECT_EQ(world, c.world) << c.index;
            EXPECT_EQ(level, c.level) << c.index;
            EXPECT_EQ(cat.GetLevel(c.index).bossType, c.boss) << c.index;
        } else {
            EXPECT_EQ(world, 77);
            try {
                cat.GetLevel(c.index);
                ADD_FAILURE() << c.index << ": no error";
            } catch (const std::out_of_range& error) {
                EXPECT_EQ(std::string(error.what()), "no adventure level has the index " + std::to_string(c.index));
            }
        }
    }
    EXPECT_EQ(cat.GetLevelCount(), 40);
    EXPECT_TRUE(cat.IsLastLevel(39));
    EXPECT_FALSE(cat.IsLastLevel(38));
    EXPECT_EQ(cat.GetLevel(7).segmentCount, 13);
    EXPECT_EQ(cat.GetLevel(34).goalKind, 4);
}

TEST(LevelCatalogue, StarsComparisonsAndSegments) {
    const LevelCatalogue& cat = LevelCatalogue::Instance();
    EXPECT_EQ(cat.GetRequiredStars(1), 0);
    EXPECT_EQ(cat.GetRequiredStars(2), 20);
    EXPECT_EQ(cat.GetRequiredStars(4), 60);
    EXPECT_EQ(cat.GetRequiredStars(5), 80);
    EXPECT_EQ(cat.GetRequiredStars(0), 80);
    EXPECT_EQ(cat.GetComparison(0), LevelCatalogue::kAtLeast);
    EXPECT_EQ(cat.GetComparison(4), LevelCatalogue::kAlways);
    // World 1, level 8 is index 7, whose segmentCount of 13 gives the names T01 to T13.
    const auto names = cat.GetSegmentNames(1, 8);
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front(), "W01_L08_T01");
    EXPECT_EQ(names.back(), "W01_L08_T13");
    EXPECT_EQ(cat.GetSegmentNames(3, 2).back(), "W03_L02_T11");
    EXPECT_EQ(cat.GetAllSegmentNames().size(), 442u);
}

}  // namespace
