#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "LevelFixture.h"

using namespace game;

namespace {

class TilesetRegistryTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        TilesetRegistry::Instance().Clear();
    }
    void TearDown() override {
        for (const std::string& path : TilesetRegistry::Instance().GetRegistered()) TileMap::AddToCache(path, nullptr);
        TilesetRegistry::Instance().Clear();
        LevelTest::TearDown();
    }
    static std::vector<std::string> Paths(const std::vector<TilesetInfo*>& infos) {
        std::vector<std::string> paths;
        for (const TilesetInfo* info : infos) paths.push_back(info->path);
        return paths;
    }
};

TEST_F(TilesetRegistryTest, RegistersExistingFilesOnceAndReadsTheirKinds) {
    TilesetRegistry& registry = TilesetRegistry::Instance();
    registry.AddNumbered("release", "R", {1, 9, 3});
    registry.AddNumbered("release", "R", {1, 9, 3});
    registry.AddSpecial("odd", {"boss", "oddboss", "nowhere"});
    EXPECT_EQ(registry.GetRegistered(),
              (std::vector<std::string>{"release/R001", "release/R003", "odd/boss", "odd/oddboss"}));
    registry.Build();
    EXPECT_EQ(TileMap::FindCached("release/R003"), nullptr);  // read when it may first be used

    struct Case {
        const char* path;
        int category, rank, boss;
    };
    const Case cases[] = {{"release/R001", 0, 0, -1},
                          {"release/R003", 1, 3, -1},
                          {"odd/boss", 4, 0, 2},
                          {"odd/oddboss", 0, 0, -1}};  // unknown names and a non-number fall back
    const std::vector<TilesetInfo*> all = registry.GetCandidates(0, 0, 99, false);
    EXPECT_NE(TileMap::FindCached("release/R003"), nullptr);
    for (const Case& c : cases) {
        bool found = false;
        for (int category = 0; category < 8; ++category)
            for (const TilesetInfo* info : registry.GetCandidates(0, category, 99, false))
                if (info->path == c.path) {
                    found = true;
                    EXPECT_EQ(info->category, c.category) << c.path;
                    EXPECT_EQ(info->rank, c.rank) << c.path;
                    EXPECT_EQ(info->bossType, c.boss) << c.path;
                }
        EXPECT_TRUE(found) << c.path;
    }
    // The odd one's three values are reported with its file.
    ASSERT_EQ(m_platform->reports.size(), 3u);
    for (const auto& report : m_platform->reports) EXPECT_EQ(report.context, "Loading tile map: tilesets/odd/oddboss.tmx");
    EXPECT_EQ(m_platform->reports[0].reason, "the map property \"rank\": \"x2\" is not known, rank 0 is taken");
    EXPECT_NE(m_platform->reports[1].reason.find("\"category\": \"nonsense\""), std::string::npos);
    EXPECT_NE(m_platform->reports[2].reason.find("\"bosstype\": \"dragon\""), std::string::npos);
}

TEST_F(TilesetRegistryTest, CandidatesFollowCategoryRankAndSelection) {
    TilesetRegistry& registry = TilesetRegistry::Instance();
    registry.AddNumbered("release", "R", {1, 3});
    registry.AddSpecial("odd", {"boss"});
    registry.Build();
    EXPECT_EQ(Paths(registry.GetCandidates(1, 0, 0, true)), (std::vector<std::string>{"release/R001"}));
    EXPECT_TRUE(registry.GetCandidates(1, 1, 2, true).empty());  // rank 3 waits for difficulty 3
    EXPECT_EQ(Paths(registry.GetCandidates(1, 1, 3, true)), (std::vector<std::string>{"release/R003"}));
    EXPECT_EQ(Paths(registry.GetCandidates(2, 4, 0, false)), (std::vector<std::string>{"odd/boss"}));

    registry.SelectNumbered("release", {3});
    registry.Select("odd", {"nowhere"});
    EXPECT_EQ(registry.GetSelection(), (std::vector<std::string>{"release/R003", "odd/nowhere"}));
    EXPECT_TRUE(registry.GetCandidates(1, 0, 9, true).empty());  // R001 is not selected
    EXPECT_EQ(Paths(registry.GetCandidates(1, 1, 9, true)), (std::vector<std::string>{"release/R003"}));
    registry.ClearSelection();
    EXPECT_EQ(registry.GetCandidates(1, 0, 9, true).size(), 1u);
}

// A run reads only the segments its level selected: the others stay unread, however often it asks.
TEST_F(TilesetRegistryTest, OnlySelectedSegmentsAreRead) {
    TilesetRegistry& registry = TilesetRegistry::Instance();
    registry.AddNumbered("release", "R", {1, 3});
    registry.AddSpecial("odd", {"boss", "oddboss"});
    registry.Build();
    registry.SelectNumbered("release", {1});
    registry.Select("odd", {"boss"});
    for (int category = 0; category < 8; ++category) registry.GetCandidates(1, category, 99, true);
    EXPECT_NE(TileMap::FindCached("release/R001"), nullptr);
    EXPECT_NE(TileMap::FindCached("odd/boss"), nullptr);
    EXPECT_EQ(TileMap::FindCached("release/R003"), nullptr);
    EXPECT_EQ(TileMap::FindCached("odd/oddboss"), nullptr);
    EXPECT_TRUE(m_platform->reports.empty());  // the odd one's reports wait until it is read

    // A new selection reads what it adds, in the order of registration.
    registry.SelectNumbered("release", {3});
    EXPECT_EQ(Paths(registry.GetCandidates(1, 1, 9, true)), (std::vector<std::string>{"release/R003"}));
    EXPECT_NE(TileMap::FindCached("release/R003"), nullptr);
}

// The level's files read and parsed on a worker ahead of its first question: the same records in
// the same order, and the same reports, told when each record is first asked for as before.
TEST_F(TilesetRegistryTest, FilesReadAheadGiveTheSameRecordsAndReportsAsFilesReadWhenAskedFor) {
    struct Seen {
        std::vector<std::vector<std::string>> candidates;  // by category
        std::vector<std::string> reports;
    };
    auto run = [this](bool ahead) {
        TilesetRegistry& registry = TilesetRegistry::Instance();
        for (const std::string& path : registry.GetRegistered()) TileMap::AddToCache(path, nullptr);
        registry.Clear();
        m_platform->reports.clear();
        registry.AddNumbered("release", "R", {1, 2, 3});
        registry.AddSpecial("odd", {"boss", "oddboss", "truncated", "notamap", "huge"});
        registry.Build();
        registry.SelectNumbered("release", {1, 3});
        registry.Select("odd", {"oddboss", "truncated", "notamap", "huge"});
        if (ahead) {
            registry.ReadAhead();
            // Nothing is made or told before the level asks.
            EXPECT_EQ(TileMap::FindCached("release/R001"), nullptr);
            EXPECT_TRUE(m_platform->reports.empty());
        }
        Seen seen;
        for (int category = 0; category < 8; ++category)
            seen.candidates.push_back(Paths(registry.GetCandidates(1, category, 99, true)));
        for (const auto& report : m_platform->reports) seen.reports.push_back(report.context + ": " + report.reason);
        EXPECT_NE(TileMap::FindCached("release/R003"), nullptr);
        EXPECT_EQ(TileMap::FindCached("release/R002"), nullptr);  // not selected: not read
        EXPECT_EQ(TileMap::FindCached("odd/boss"), nullptr);
        return seen;
    };
    const Seen asked = run(false);
    const Seen ahead = run(true);
    EXPECT_EQ(ahead.candidates, asked.candidates);
    EXPECT_EQ(ahead.reports, asked.reports);
    // The three files that do not read as maps, and the odd one's three values.
    EXPECT_EQ(asked.reports.size(), 6u);
}

TEST_F(TilesetRegistryTest, ASingleNumberTestsThatOneTileInSurvival) {
    TilesetRegistry& registry = TilesetRegistry::Instance();
    EXPECT_THROW(
        {
            registry.AddNumbered("release", "R", {3});
            registry.GetCandidates(1, 0, 0, true);
        },
        const char*);
    registry.Build();
    EXPECT_TRUE(registry.IsTestSingle());
    // Every category and difficulty gets the tested tile; adventure mode ignores the test mode.
    EXPECT_EQ(Paths(registry.GetCandidates(1, 4, 0, true)), (std::vector<std::string>{"release/R003"}));
    EXPECT_TRUE(registry.GetCandidates(1, 4, 0, false).empty());

    registry.AddNumbered("release", "R", {1});
    registry.Build();
    EXPECT_EQ(Paths(registry.GetCandidates(1, 4, 0, true)), (std::vector<std::string>{"release/R003"}));
    registry.SelectNumbered("release", {1});
    EXPECT_EQ(Paths(registry.GetCandidates(1, 4, 0, true)), (std::vector<std::string>{"release/R001"}));
    registry.AddSpecial("odd", {});
    registry.AddNumbered("odd", "R", {});
    EXPECT_FALSE(registry.IsTestSingle());
}

}  // namespace
