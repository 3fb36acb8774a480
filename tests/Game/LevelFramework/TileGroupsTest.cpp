/*
 * Checks how tile groups and patterns store what they are given, and which tile names the ground
 * generator draws from a set of groups. The pattern registry, the group set and the generators are
 * static, so a test that uses them puts in its own data first and clears it at the end. The ground
 * tests set the groups, reset the generators and only then draw, because a line that already has a
 * group keeps it until the reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Foundation/Random.h"
#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/LevelFramework/TileGroup.h"
#include "Game/Level/Tiles/TilePattern.h"

using namespace game;

TEST(TileGroup, BuildingAGroup) {
    TileGroup grass(0, false);
    EXPECT_EQ(grass.GetMinRun(), 4);
    EXPECT_EQ(grass.GetMaxRun(), 12);
    grass.AddTiles({});
    EXPECT_TRUE(grass.GetTiles().empty());
    grass.AddTiles({"a.png", "b.png"});
    grass.AddTiles({"a.png"});
    // Tiles are appended in call order and repeats are kept.
    EXPECT_EQ(grass.GetTiles(), (std::vector<std::string>{"a.png", "b.png", "a.png"}));
    grass.SetEdgeTiles(2, {"x"});
    grass.SetEdgeTiles(1, {"old"});
    grass.SetEdgeTiles(1, {"new1", "new2"});
    // Three calls leave two entries: the second call for 1 replaced "old" instead of adding to it,
    // and 1 comes before 2 though it was set later.
    ASSERT_EQ(grass.GetEdgeTiles().size(), 2u);
    EXPECT_EQ(grass.GetEdgeTiles().begin()->first, 1);
    EXPECT_EQ(grass.GetEdgeTiles().at(1), (std::vector<std::string>{"new1", "new2"}));
    TileDecoration flower;
    flower.name = "flower.png";
    grass.AddDecorations({flower, flower});
    EXPECT_EQ(grass.GetDecorations().size(), 2u);
}

TEST(TilePattern, VariantsAndTheRegistry) {
    // The heights come from the two characters after the underscore: "A_30_" gives 3 and 0, "B_x2"
    // gives 2 on the right. With no digit there, or no underscore, the height is 0.
    const TileDesc piece("A_30_", 3, true);
    EXPECT_EQ(piece.leftHeight, 3);
    EXPECT_EQ(piece.rightHeight, 0);
    EXPECT_EQ(TileDesc("plain", 1, false).leftHeight, 0);
    EXPECT_EQ(TileDesc("B_x2", 1, false).rightHeight, 2);
    EXPECT_EQ(TileDesc("C_", 1, false).leftHeight, 0);

    TilePattern pattern("p_1");
    EXPECT_EQ(&pattern.AddVariants({}), &pattern);
    EXPECT_TRUE(pattern.GetVariants().empty());
    pattern.AddVariant({});
    EXPECT_EQ(pattern.GetVariants().size(), 1u);

    TilePatterns::Clear();
    TilePattern& stored = TilePatterns::Add(TilePattern("p_2"));
    stored.AddVariant({piece});
    TilePattern more("p_2");
    more.AddVariant({piece, piece});
    // Adding a second pattern of the same name merges it into the stored one: the variant already
    // there and the one added here make two.
    EXPECT_EQ(&TilePatterns::Add(more), TilePatterns::Find("p_2"));
    EXPECT_EQ(TilePatterns::Find("p_2")->GetVariants().size(), 2u);
    EXPECT_EQ(&TilePatterns::Get("p_2"), TilePatterns::Find("p_2"));
    EXPECT_EQ(TilePatterns::Find("p_3"), nullptr);
    EXPECT_THROW(TilePatterns::Get("p_3"), const char*);

    const TileSequence two{piece, piece}, three{piece, piece, piece}, seven(7, piece);
    // The sequences are sorted by length into patterns named after it: the two of length 2 share
    // "chain_2", and the one of length 7 is not registered.
    TilePatterns::RegisterByLength("chain", {two, two, three, seven});
    EXPECT_EQ(TilePatterns::Find("chain_2")->GetVariants().size(), 2u);
    EXPECT_EQ(TilePatterns::Find("chain_3")->GetVariants().size(), 1u);
    EXPECT_EQ(TilePatterns::Find("chain_4"), nullptr);
    EXPECT_EQ(TilePatterns::Find("chain_7"), nullptr);
    TilePatterns::Clear();
    EXPECT_TRUE(TilePatterns::All().empty());
}

namespace {
std::unique_ptr<std::vector<TileGroup>> GrassAndDirt(bool withEdges) {
    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup grass(0, false);
    grass.AddTiles({"grass"});
    TileGroup dirt(1, false);
    dirt.AddTiles({"dirt"});
    if (withEdges) {
        // Edge tiles are keyed by the number of the neighbouring group, here 1 for dirt and 0 for
        // grass.
        grass.SetEdgeTiles(1, {"grass_end"});
        dirt.SetEdgeTiles(0, {"grass_start"});
    }
    TileGroup roots(3, true);
    roots.AddTiles({"roots"});
    groups->push_back(grass);
    groups->push_back(dirt);
    groups->push_back(roots);
    return groups;
}
}  // namespace

TEST(GroundTiles, RunsLastFiveToTwelveTilesBeforeTheirEdgeTile) {
    Random::SeedForTesting(3);
    GroundTiles::SetTileGroups(GrassAndDirt(true));
    GroundTiles::ResetGenerators();
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string tile = GroundTiles::ChooseGroundTile(7, false);
        if (tile == "grass" || tile == "dirt") {
            ++run;
        } else {
            ASSERT_TRUE(tile == "grass_end" || tile == "grass_start") << tile;
            // An edge tile closes a run of at most 12, so 4000 draws hold at least 307 runs; the
            // run still open at the end is left out.
            runs.push_back(run);
            run = 0;
        }
    }
    ASSERT_GT(runs.size(), 100u);
    runs.erase(runs.begin());  // the first run may have started either group
    int shortest = 100, longest = 0;
    for (int r : runs) {
        shortest = std::min(shortest, r);
        longest = std::max(longest, r);
    }
    EXPECT_EQ(shortest, 5);
    EXPECT_EQ(longest, 12);
    EXPECT_EQ(GroundTiles::ChooseGroundTile(7, true), "roots");  // the underside layer has its own line
    GroundTiles::SetTileGroups(nullptr);
    GroundTiles::ResetGenerators();
}

TEST(GroundTiles, AGroupWithoutEdgesSuppliesTheWholeLine) {
    GroundTiles::SetTileGroups(GrassAndDirt(false));
    GroundTiles::ResetGenerators();
    const std::string first = GroundTiles::ChooseGroundTile(1, false);
    // Without edge tiles there is no hand-over, so even 200 draws, far past the longest run of 12,
    // stay on one group.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(GroundTiles::ChooseGroundTile(1, false), first);

    // Replacing the set leaves each line on the group it had until reset: the line goes on
    // supplying the old group's tile, with no hand-over, and the new set starts the other lines.
    const std::vector<TileGroup>* old = GroundTiles::GetTileGroups();
    // The new set is built while the old one is still held, so their addresses differ; the old
    // pointer is compared but not followed.
    GroundTiles::SetTileGroups(GrassAndDirt(true));
    EXPECT_NE(GroundTiles::GetTileGroups(), old);
    ASSERT_NE(GroundTiles::CurrentGroup(1, false), nullptr);
    EXPECT_TRUE(GroundTiles::CurrentGroup(1, false)->GetEdgeTiles().empty());
    for (int i = 0; i < 50; ++i) ASSERT_EQ(GroundTiles::ChooseGroundTile(1, false), first);
    EXPECT_FALSE(GroundTiles::CurrentGroup(1, false)->GetTiles().empty());
    GroundTiles::ChooseGroundTile(2, false);
    ASSERT_NE(GroundTiles::CurrentGroup(2, false), nullptr);
    EXPECT_FALSE(GroundTiles::CurrentGroup(2, false)->GetEdgeTiles().empty());
    GroundTiles::ResetGenerators();
    EXPECT_EQ(GroundTiles::CurrentGroup(1, false), nullptr);
    GroundTiles::SetTileGroups(nullptr);
    EXPECT_EQ(GroundTiles::GetTileGroups(), nullptr);
    EXPECT_EQ(GroundTiles::ChooseGroundTile(1, false), "");
}
