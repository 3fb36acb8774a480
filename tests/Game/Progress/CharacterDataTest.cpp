/*
 * Checks the hero's stored profile: how experience becomes a level, how base values, upgrades and
 * worn pieces add up, and how a finished run is added to the bests and totals. A run is played by
 * setting RunStatistics directly; ApplyRunResult then carries its numbers into CharacterData and
 * Inventory, so Reset comes before a run and ApplyRunResult after it. Other tests stop and start
 * the services to see what storage keeps, or hand in a document from the cloud. Distances are set
 * in points, 100 to the unit.
 */
#include "Game/Progress/CharacterData.h"

#include <limits>

#include "FakeRunContext.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/IntegerStat.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/CloudStorage.h"
#include "ServicesFixture.h"

using namespace game;

namespace {

// Adds a fake run context to the services' fixture, whose enemy values a test can change. hero()
// asks for the instance on each call, so no reference is held across a restart of the services.
class CharacterDataTest : public progresstest::ServicesTest {
protected:
    CharacterData& hero() { return CharacterData::Instance(); }
    progresstest::FakeRunContext run;
};

// The base values here, such as 400 health and 30 damage, are the first terms of the sums in the
// tests below.
TEST_F(CharacterDataTest, ANewProfile) {
    EXPECT_EQ(hero().GetLevel(), 1);
    EXPECT_EQ(hero().GetNextLevelExperience(), 500);
    EXPECT_FLOAT_EQ(hero().GetLevelProgress(), 0.f);
    EXPECT_EQ(hero().GetHealth(), 400);  // the default pieces carry no stats
    EXPECT_EQ(hero().GetDamage(), 30);
    EXPECT_EQ(hero().GetAgility(), 10);
    EXPECT_EQ(hero().GetStamina(), 10);
    EXPECT_EQ(GameQuests::Instance().GetActive().Size(), 3u);  // the quests' slots are filled
}

// A level's end is the first experience of the next level: 499 is level 1, 500 is level 2. The
// first ends lie 500, 1000, 1500 and 2000 apart, so level 4 runs from 2000 to 3499. Experience
// beyond the last end stays at kMaxLevel.
TEST_F(CharacterDataTest, LevelRule) {
    const std::pair<int32_t, int32_t> levels[] = {{0, 1}, {499, 1}, {500, 2}, {999, 2}, {1000, 3}, {3499, 4}, {5500, 6},
                                                  {23000, 11}, {2'000'000'000, CharacterData::kMaxLevel}};
    for (const auto& [experience, level] : levels) EXPECT_EQ(CharacterData::GetLevelForExperience(experience), level) << experience;
    const std::pair<int32_t, int32_t> ends[] = {{1, 500}, {2, 1000}, {3, 2000}, {4, 3500}, {5, 5500}, {10, 23000}};
    for (const auto& [level, end] : ends) EXPECT_EQ(CharacterData::LevelEnd(level), end) << level;
}

// Experience and the level ends are whole numbers: from level 260 on the ends pass 2^24, where a
// float no longer holds every whole number, and one point short of an end must still be the level.
TEST_F(CharacterDataTest, EveryLevelEndsExactlyAtItsEnd) {
    // For level 2 the end is 1000: 999 must give 2 and 1000 must give 3. The last level has no
    // next one, so its upper side is left out.
    for (int32_t level = 1; level <= CharacterData::kMaxLevel; ++level) {
        const int32_t end = CharacterData::LevelEnd(level);
        EXPECT_EQ(CharacterData::GetLevelForExperience(end - 1), level) << end - 1;
        if (level < CharacterData::kMaxLevel) {
            EXPECT_EQ(CharacterData::GetLevelForExperience(end), level + 1) << end;
        }
    }
}

TEST_F(CharacterDataTest, DerivedValuesFollowUpgradesAndOutfit) {
    Inventory::Instance().Add(ProductUpgradeHealth, 2);
    Inventory::Instance().Add(ProductUpgradeDamage, 1);
    Inventory::Instance().Add(ProductUpgradeAgility, 3);
    hero().Equip(SubcategoryWeapons, static_cast<EProducts>(106));  // +15 health, +52 damage, +1 agility
    hero().Equip(SubcategoryHelmets, static_cast<EProducts>(135));  // +75 health, +1 stamina
    // Base, upgrades and worn pieces are simply added. Two health upgrades bring 80 each, so
    // health is 400 + 160 + 15 + 75 = 650; damage is 92, agility 14 and stamina 11.
    EXPECT_EQ(hero().GetHealth(), 400 + 160 + 15 + 75);
    EXPECT_EQ(hero().GetDamage(), 30 + 10 + 52);
    EXPECT_EQ(hero().GetAgility(), 10 + 3 + 1);
    EXPECT_EQ(hero().GetStamina(), 10 + 1);
    // Equipping a slot's default piece (or -1) removes the entry.
    hero().Equip(SubcategoryWeapons, ProductDefaultWeapon);
    hero().Equip(SubcategoryHelmets, ProductNone);
    EXPECT_EQ(hero().GetOutfit().Size(), 0u);
    // With nothing stored, products 2 to 6 still count as worn because they are the slots'
    // defaults; 131 is no default and does not.
    for (int32_t p = 2; p <= 6; ++p) EXPECT_TRUE(hero().IsEquippedOrDefault(static_cast<EProducts>(p)));
    EXPECT_FALSE(hero().IsEquippedOrDefault(static_cast<EProducts>(131)));
}

// The bonus is the piece's stat less that of the piece worn in the same slot. Piece 133 has 20
// health and 131 has 10, so 10 is gained; the result can be negative, as agility shows.
TEST_F(CharacterDataTest, StatBonusAgainstTheWornPiece) {
    EXPECT_EQ(hero().GetHealthBonus(static_cast<EProducts>(133)), 20);  // empty slot: the full stat
    hero().Equip(SubcategoryHelmets, static_cast<EProducts>(131));
    EXPECT_EQ(hero().GetHealthBonus(static_cast<EProducts>(133)), 10);
    EXPECT_EQ(hero().GetAgilityBonus(static_cast<EProducts>(133)), -1);
    EXPECT_EQ(hero().GetDamageBonus(static_cast<EProducts>(161)), 0);
    EXPECT_EQ(hero().GetHealthBonus(ProductNone), 0);
}

TEST_F(CharacterDataTest, QuestTier) {
    CharacterData::Info& info = const_cast<CharacterData::Info&>(*[&] {
        return static_cast<CharacterData::Info*>(hero().GetStorage()->GetCollection("character"));
    }());
    const std::pair<int32_t, int32_t> tiers[] = {{0, 0}, {9, 0}, {10, 1}, {99, 9}, {100, 10}, {5000, 10}};
    for (const auto& [questLevel, tier] : tiers) {
        // The quest level is written straight into the stored collection, so no quests need to be
        // played. A tier takes ten levels and stops at 10: 99 gives 9, 100 gives 10 and 5000 still
        // gives 10.
        info.Set(CharacterQuestLevel, questLevel, 0);
        EXPECT_EQ(hero().GetQuestTier(), tier) << questLevel;
    }
}

TEST_F(CharacterDataTest, ApplyRunResultKeepsBestsAndAddsTotals) {
    auto& stats = RunStatistics::Instance();
    // Plays one run from a clean start and applies it. The Reset matters because the statistics
    // are shared: without it the kills of the run before would be counted again.
    auto playRun = [&](float points, int kills, int crystals) {
        stats.Reset(false);
        stats.SetDistance(points);
        for (int i = 0; i < kills; ++i) stats.OnEnemyKilled(EnemyOrc, 1, false);
        stats.AddCrystals(crystals, false, true, false);
        hero().ApplyRunResult();
    };
    // A profile may already own crystals, so the check is on the growth, not on the count itself.
    const int32_t before = Inventory::Instance().GetCount(ProductCrystals);
    playRun(10000.f, 2, 0);  // 100 units, 2 kills
    EXPECT_EQ(hero().GetBestDistance(), 100);
    EXPECT_EQ(hero().GetGames(), 1);
    EXPECT_EQ(hero().GetEnemyKills(EnemyOrc), 2);
    const int32_t bestScore = hero().GetBestScore();
    EXPECT_GT(bestScore, 0);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), before + RunStatistics::Instance().GetCrystals());
    // 50 units: the best stays at 100, the total becomes 150, and two more kills make 4.
    playRun(5000.f, 2, 0);  // a shorter run: the bests stay, the totals grow
    EXPECT_EQ(hero().GetBestDistance(), 100);
    EXPECT_EQ(hero().GetBestScore(), bestScore);
    EXPECT_EQ(hero().GetTotalDistance(), 150);
    EXPECT_EQ(hero().GetGames(), 2);
    EXPECT_EQ(hero().GetEnemyKills(EnemyOrc), 4);
    EXPECT_EQ(hero().GetEnemyKills(EnemyTroll), 0);
    const auto* enemy = hero().GetStorage()->GetCollection("enemy");
    // Saving shows what is really stored. Asking for the troll's kills above gave 0 and must not
    // have left an entry behind.
    Json::Value saved;
    enemy->Save(saved);
    EXPECT_EQ(saved["a"].size(), 1u);  // kinds without kills keep no entry
}

TEST_F(CharacterDataTest, ARunEarning600ExperienceReachesLevel2) {
    run.enemy.experienceFactor = 0.f;
    auto& stats = RunStatistics::Instance();
    stats.Reset(false);
    stats.SetDistance(600000.f);  // 6000 units: 600 experience
    EXPECT_EQ(stats.GetExperience(), 600);
    // The 600 experience is still the run's own here. The flag comes up when the run is applied,
    // not while it is played.
    EXPECT_FALSE(hero().IsLevelUp());
    hero().ApplyRunResult();
    EXPECT_EQ(hero().GetLevel(), 2);
    EXPECT_EQ(hero().GetNextLevelExperience(), 1000);
    EXPECT_TRUE(hero().IsLevelUp());
    hero().ClearLevelUp();
    // A run that leaves the hero at his level raises no flag.
    stats.Reset(false);
    // 100 units add 10 experience, and 610 is still below the end of level 2 at 1000.
    stats.SetDistance(10000.f);
    hero().ApplyRunResult();
    EXPECT_EQ(hero().GetLevel(), 2);
    EXPECT_FALSE(hero().IsLevelUp());
}

// A reset profile is what loads well from then on: a collection damaged after the reset comes back
// from its copy as it was reset, not as it was before.
TEST_F(CharacterDataTest, AfterAResetADamagedCollectionComesBackAsReset) {
    auto& stats = RunStatistics::Instance();
    stats.Reset(false);
    // One run makes the old profile differ from the reset one: 1 game and 100 units against 0 and
    // 0.
    stats.SetDistance(10000.f);
    hero().ApplyRunResult();
    ASSERT_EQ(hero().GetGames(), 1);
    Restart();  // this start's load keeps a copy of each collection
    hero().Reset();
    ASSERT_EQ(hero().GetGames(), 0);
    // The services are stopped before the file is changed, so the next start has to read the
    // damaged data from disk.
    game::DestroyProgressServices();
    {
        // The totals damaged on disk (a JSON number where text belongs), the file's check still right.
        CloudStorage raw("character.cloud");
        raw.SetValue<std::string>("data", "{\"stats_total\":{\"a\":{\"1\":7}}}\n");
    }
    game::StartProgressServices();
    // A copy from before the reset would bring back 1 game and 100 units.
    EXPECT_EQ(hero().GetGames(), 0);
    EXPECT_EQ(hero().GetTotalDistance(), 0);
}

TEST_F(CharacterDataTest, LegacyValuesMoveOutOfTheSecureStoreOnce) {
    // The old values move when the services start, so they are written while the services are
    // down. An inited mark of 1 means a total still to be taken, -1 one that is gone. Writing -1
    // after taking a value is what keeps the next start from adding it again.
    game::DestroyProgressServices();
    auto& s = device.Secure();
    s["char_weapon_0"] = "6";      // the slot's default: nothing stored
    s["char_helmets_0"] = "133";
    s["char_exp_0"] = "700";
    s["stat_distance_inited_0"] = "1";
    s["stat_distance_maxvalue_0"] = "321";
    s["stat_distance_totalvalue_0"] = "900";
    s["stat_enemy_type3_inited_0"] = "1";
    s["stat_enemy_type3_totalvalue_0"] = "12";
    s["stat_games_inited_0"] = "-1";  // gone already
    s["stat_games_totalvalue_0"] = "50";
    game::StartProgressServices();
    EXPECT_EQ(hero().GetOutfit().Size(), 1u);
    EXPECT_EQ(hero().GetWorn(SubcategoryHelmets), 133);
    EXPECT_EQ(s["char_weapon_0"], "-1");
    EXPECT_EQ(hero().GetExperience(), 700);
    EXPECT_EQ(hero().GetBestDistance(), 321);
    EXPECT_EQ(hero().GetTotalDistance(), 900);
    EXPECT_EQ(hero().GetEnemyKills(static_cast<EnemyType>(3)), 12);
    // The stored 50 is ignored because its mark was already -1.
    EXPECT_EQ(hero().GetGames(), 0);
    EXPECT_EQ(s["stat_distance_inited_0"], "-1");  // its total was taken
    // Taken a second time, the distance would be 1800 and the kills 24.
    Restart();
    EXPECT_EQ(hero().GetTotalDistance(), 900);  // nothing migrated twice
    EXPECT_EQ(hero().GetEnemyKills(static_cast<EnemyType>(3)), 12);
}

// Add returns how many values have been added so far. 5, 2 and 9 total 16, and 16 / 3 is cut to 5.
// With no values the average is 0 rather than a division by zero, and text that is no number
// parses as 0.
TEST(IntegerStat, AddAverageAndParse) {
    IntegerStat s("x");
    EXPECT_EQ(s.Average(), 0);
    EXPECT_EQ(s.Add(5), 1);
    EXPECT_EQ(s.Add(2), 2);
    EXPECT_EQ(s.Add(9), 3);
    EXPECT_EQ(s.Min(), 2);
    EXPECT_EQ(s.Max(), 9);
    EXPECT_EQ(s.Total(), 16);
    EXPECT_EQ(s.Average(), 5);
    EXPECT_EQ(s.Last(), 9);
    EXPECT_EQ(s.Parse("abc"), 0);
    EXPECT_EQ(s.Format(-3), "-3");
}

}  // namespace

#include "Game/Services/GameServices.h"

namespace {

// Records submitted scores in order. The other calls do nothing, so a callback given to LoadScores
// is never run.
class RecordingLeaderboards : public game::ILeaderboards {
public:
    void SubmitScore(const std::string& board, int score, bool retry) override { scores.push_back(score); }
    void LoadScores(game::ScoresCallback, game::ScoresErrorCallback) override {}
    void ShowLeaderboards() override {}
    std::vector<int> scores;
};

TEST_F(CharacterDataTest, EveryRunEndSubmitsTheBestScore) {
    RecordingLeaderboards boards;
    GameServices::Set(nullptr, &boards);
    auto& stats = RunStatistics::Instance();
    stats.Reset(false);
    stats.SetDistance(40000.f);
    hero().ApplyRunResult();
    // This run covers 10 units, yet the second entry is 400 again: what is submitted is the stored
    // best, not the score just made.
    stats.Reset(false);
    stats.SetDistance(1000.f);  // a worse run still submits the best
    hero().ApplyRunResult();
    // boards is local to the test, so GameServices must let go of it before it is destroyed.
    GameServices::Set(nullptr, nullptr);
    EXPECT_EQ(boards.scores, (std::vector<int>{400, 400}));
}

}  // namespace

namespace {

// Another device's document holding the largest numbers a count can hold: a run on top saturates.
TEST_F(CharacterDataTest, RunResultsOnTheLargestStoredCountsSaturate) {
    // Counts are kept as text in a document, so the limit goes in as a string.
    const std::string kMax = std::to_string(std::numeric_limits<int32_t>::max());
    Json::Value document;
    document["character"]["a"]["1"] = kMax;
    document["enemy"]["a"][std::to_string(int(EnemyOrc))] = kMax;
    document["stats_total"]["a"]["1"] = kMax;
    document["stats_total"]["a"]["0"] = kMax;
    document["stats_total"]["a"]["2"] = kMax;
    // Puts the counts at the limit before the run, so whatever the run adds would overflow a plain
    // int32_t sum and could turn a total negative.
    hero().OnCloudData(document);
    auto& stats = RunStatistics::Instance();
    stats.Reset(false);
    stats.SetDistance(10000.f);
    stats.OnEnemyKilled(EnemyOrc, 1, false);
    hero().ApplyRunResult();
    EXPECT_EQ(hero().GetExperience(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(hero().GetEnemyKills(EnemyOrc), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(hero().GetGames(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(hero().GetTotalDistance(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(hero().GetTotalScore(), std::numeric_limits<int32_t>::max());
    // Experience at the limit is far past the last level's end, so the level stops at its maximum.
    EXPECT_EQ(hero().GetLevel(), CharacterData::kMaxLevel);
}

}  // namespace
