/*
 * Exercises the achievement table, its stored progress, the crystals a completion pays and the
 * exchange with Game Center. The fixture starts the progress services and then puts a recorder
 * behind GameServices, so a test drives GameAchievements and reads the effects back from the
 * store, the Inventory and the recorder. Progress enters by single id, by kind or from a Game
 * Center answer, and these ways share one collection, "ach_values". Id 0, used directly in several
 * tests, is the distance entry with target 250 that pays 100 crystals.
 */
#include "Game/Progress/GameAchievements.h"

#include <cmath>
#include <functional>
#include <map>

#include "Game/Progress/Inventory.h"
#include "Game/Services/GameServices.h"
#include "Platform/MainThreadDispatcher.h"
#include "ServicesFixture.h"

using namespace game;

namespace {

// Keeps submissions in call order and counts loads and resets, without calling back into
// GameAchievements. A test that needs an answer from Game Center hands it over itself through the
// OnGameCenter methods.
class RecordingGameCenter : public IAchievements {
public:
    // The entry is reduced to its id, and a repeated submission becomes a second element, so
    // comparing the whole vector also proves that nothing was sent twice.
    void SubmitAchievement(const AchievementDesc& entry, bool retry) override { submitted.push_back(entry.id); }
    void LoadAchievements() override { ++loads; }
    void ResetAchievements() override { ++resets; }
    void ShowAchievements() override {}
    std::vector<AchievementId> submitted;
    int loads = 0, resets = 0;
};

class GameAchievementsTest : public progresstest::ServicesTest {
protected:
    // The base SetUp runs first, so whatever the start of the services does about achievements
    // goes unrecorded and a test begins with an empty recorder.
    void SetUp() override {
        ServicesTest::SetUp();
        GameServices::Set(&gameCenter, nullptr);
    }
    // Unregistering comes first: GameServices was given the address of a member of this fixture,
    // and the base TearDown must no longer reach it that way.
    void TearDown() override {
        GameServices::Set(nullptr, nullptr);
        ServicesTest::TearDown();
    }
    GameAchievements& ach() { return GameAchievements::Instance(); }
    // Puts the prefix in front of a short name and searches the Game Center identifiers. A text
    // that no entry has gives AchievementNone, so a misspelt name goes unnoticed here and shows
    // only where the id is used.
    AchievementId Id(const std::string& name) {
        return ach().FindByText(AchievementDesc::kGameCenterId, GameAchievements::kIdentifierPrefix + name);
    }
    RecordingGameCenter gameCenter;
};

TEST_F(GameAchievementsTest, TheTable) {
    struct Row {
        const char* name;
        int32_t id, threshold, kind, order;
        bool cumulative, distance;
        const char* textKey;
    };
    // Ids and display order are independent, so both are pinned: id 46 sorts at 31 while id 35
    // sorts at 62.
    const Row rows[] = {
        {"distance.tier1", 0, 250, 1, 1, false, true, "achievement_jogging"},
        {"distance.tier6", 5, 10000, 1, 6, false, true, "achievement_long_haul"},
        {"score.tier6", 11, 20000, 2, 15, false, false, "achievement_master_of_quill_moor"},
        {"killorc.tier1", 12, 10, 3, 21, true, false, "achievement_orc_kicker"},
        {"killorc.tier3", 14, 500, 3, 23, true, false, "achievement_orcs_doom"},
        {"killzombie.tier2", 46, 100, 14, 31, true, false, "achievement_zombie_hunter"},
        {"killmeleewasp.tier3", 53, 250, 16, 53, true, false, "achievement_melee_wasps_doom"},
        {"killenemy.tier3", 35, 1500, 10, 62, true, false, "achievement_monsters_doom"},
        {"killboss.tier1", 36, 1, 11, 63, true, false, "achievement_boss_kicker"},
        {"killyeti.tier3", 56, 250, 17, 59, true, false, "achievement_yetis_doom"},
    };
    for (const auto& r : rows) {
        const AchievementDesc* d = ach().Find(static_cast<AchievementId>(r.id));
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_EQ(d->texts.at(0), std::string(GameAchievements::kIdentifierPrefix) + r.name);
        EXPECT_EQ(d->texts.at(1), r.textKey);
        EXPECT_EQ(d->threshold, r.threshold) << r.name;
        EXPECT_EQ(d->kind, r.kind) << r.name;
        EXPECT_EQ(d->order, r.order) << r.name;
        EXPECT_EQ(d->cumulative, r.cumulative) << r.name;
        EXPECT_EQ(d->distance, r.distance) << r.name;
    }
    EXPECT_EQ(ach().GetTable().size(), 57u);
    std::vector<int32_t> orders;
    for (const AchievementDesc* d : ach().GetSortedList()) orders.push_back(d->order);
    // The 57 entries are 12 with orders 1 to 6 and 10 to 15, then 45 with orders 21 to 65. The
    // gaps at 7 to 9 and 16 to 20 belong to the table.
    std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15};
    for (int o = 21; o <= 65; ++o) expected.push_back(o);
    EXPECT_EQ(orders, expected);
    EXPECT_EQ(ach().FindByText(1, "nothing"), AchievementNone);
}

// The result of SetProgress tells whether this write completed the entry, so false covers a value
// below the target, an entry already complete and an unknown id alike.
TEST_F(GameAchievementsTest, CompletionPaysOnceAndIsSubmitted) {
    int listened = 0;
    ach().SetCompletionListener([&](GameAchievements&, AchievementId) { ++listened; });
    const int32_t crystals = Inventory::Instance().GetCount(ProductCrystals);
    EXPECT_FALSE(ach().SetProgress(AchievementId(0), 249.9f));
    // 249.9 of 250 is 99.96 %, cut down to 99. Rounding would show 100 for an entry that is still
    // open.
    EXPECT_EQ(ach().GetPercent(*ach().Find(AchievementId(0)), 249.9f), 99);
    EXPECT_TRUE(gameCenter.submitted.empty());
    EXPECT_TRUE(ach().SetProgress(AchievementId(0), 250.f));
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals + 100);
    EXPECT_EQ(gameCenter.submitted, std::vector<AchievementId>{AchievementId(0)});
    EXPECT_FALSE(ach().SetProgress(AchievementId(0), 400.f));  // complete: never changes again
    EXPECT_EQ(ach().GetProgress(AchievementId(0)), 250.f);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals + 100);
    EXPECT_FALSE(ach().SetProgress(AchievementId(999), 1.f));
}

// A reward reached in the level's step is not saved inside it: the next frame saves it, or going
// to the background before then does.
TEST_F(GameAchievementsTest, TheRewardIsSavedAfterTheStep) {
    struct Case {
        const char* what;
        std::function<void()> then;
    } cases[] = {
        {"the next frame", [] { platform::MainThreadDispatcher::Instance().RunFrame(); }},
        {"the background", [] { Inventory::Instance().SaveHeld(); }},
    };
    // ResetAll reopens the entry so that the second pass can complete it again. The balance and
    // the collection are fetched in each pass, after the previous one's Restart(), so each pass
    // measures only its own 100 crystals.
    for (const Case& c : cases) {
        ach().ResetAll();
        const int32_t crystals = Inventory::Instance().GetCount(ProductCrystals);
        ICloudCollection* products = Inventory::Instance().GetStorage()->GetCollection("inventory");
        // The collection must start settled, or the dirty flag seen after the reward would prove
        // nothing.
        ASSERT_FALSE(products->IsDirty()) << c.what;
        ASSERT_TRUE(ach().SetProgress(AchievementId(0), 250.f)) << c.what;
        EXPECT_TRUE(products->IsDirty()) << c.what;
        c.then();
        EXPECT_FALSE(products->IsDirty()) << c.what;
        // The flag alone only says that a save was made; the restart shows that the crystals can
        // be read back from it.
        Restart();
        EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals + 100) << c.what;
    }
}

TEST_F(GameAchievementsTest, ProgressAndPercentsFarOutOfRangeAreHeldAtTheLimits) {
    // Progress comes from the save file or the cloud document, percentages from Game Center: any
    // float may arrive. A huge one means complete, never a wrapped negative percentage.
    const AchievementDesc& distance = *ach().Find(AchievementId(0));
    // 1e30 of 250 is far beyond 32 bits, where a plain float-to-integer conversion is undefined in
    // C++. The result is held at the nearer limit, and a NaN, which has no nearer limit, gives 0.
    EXPECT_EQ(ach().GetPercent(distance, 1e30f), 2147483647);
    EXPECT_EQ(ach().GetPercent(distance, -1e30f), -2147483647 - 1);
    EXPECT_EQ(ach().GetPercent(distance, std::nanf("")), 0);
    const int32_t crystals = Inventory::Instance().GetCount(ProductCrystals);
    EXPECT_TRUE(ach().SetProgress(AchievementId(0), 1e30f));
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals + 100);

    const AchievementId orc1 = Id("killorc.tier1");
    // The percentage is turned into progress towards the entry's target, which is 10 here, so the
    // conversion has to cope with 1e12 % and still end at complete.
    ach().OnGameCenterAchievementsLoaded(false, {{std::string(GameAchievements::kIdentifierPrefix) + "killorc.tier1", 1e12}});
    EXPECT_TRUE(ach().IsComplete(*ach().Find(orc1)));
}

TEST_F(GameAchievementsTest, ReportFlagsAndRunReset) {
    const AchievementId score4 = Id("score.tier4"), orc3 = Id("killorc.tier3");
    ach().SetProgress(score4, 4000.f);
    // 400 of the 500 this entry needs: it stays open, so the later write of 0 is not refused as a
    // write to a complete entry would be.
    for (int i = 0; i < 400; ++i) ach().Increment(orc3);
    EXPECT_EQ(ach().GetReportFlag(score4), 1);
    ach().SetReportFlag(score4, 0);
    ach().SetProgress(score4, 4000.f);  // the same value: no new flag
    EXPECT_EQ(ach().GetReportFlag(score4), 0);
    ach().ResetRunProgress();
    EXPECT_EQ(ach().GetProgress(score4), 0.f);
    EXPECT_EQ(ach().GetProgress(orc3), 400.f);  // a kill counter keeps counting
    // The score went to zero with the run reset and this takes the last counter there too. Zero
    // values are not kept as entries, so the saved JSON has no "a" member at all.
    ach().SetProgress(orc3, 0.f);
    Json::Value saved;
    ach().GetStorage()->GetCollection("ach_values")->Save(saved);
    EXPECT_FALSE(saved.isMember("a"));
}

// The distance is set by kind every step; set again after anything changed the store, the same
// value lands again whatever took it away.
TEST_F(GameAchievementsTest, ProgressSetByKindAgainAfterTheStoreChanged) {
    // The two ends of kind 1, with targets 250 and 10000, so a write that reached only part of the
    // kind would show. 100 completes neither.
    const AchievementId tier1 = Id("distance.tier1"), tier6 = Id("distance.tier6");
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the run reset", [&] { ach().ResetRunProgress(); }},
        {"everything reset", [&] { ach().ResetAll(); }},
        {"one set on its own", [&] { ach().SetProgress(tier1, 50.f); }},
        {"the score's kind set, then one set on its own", [&] {
             // Another kind comes in between, so the distance is no longer the last kind set when
             // tier1 alone drops to 50.
             ach().SetProgressByKind(2, 300.f);
             ach().SetProgress(tier1, 50.f);
         }},
        {"the cloud's copy taken", [&] {
             Json::Value copy;
             copy["a"][std::to_string(static_cast<int>(tier1))] = "7";  // as the store writes it
             // Changes the values without going through GameAchievements; the copy names tier1
             // alone, with 7.
             ach().GetStorage()->GetCollection("ach_values")->Replace(copy);
         }},
    };
    for (const Case& c : cases) {
        // The second call is a pure repeat. After the change the same 100 comes once more, and
        // comparing it only with the value last given for the kind would wrongly skip it.
        ach().SetProgressByKind(1, 100.f);
        ach().SetProgressByKind(1, 100.f);
        c.change();
        ach().SetProgressByKind(1, 100.f);
        EXPECT_EQ(ach().GetProgress(tier1), 100.f) << c.what;
        EXPECT_EQ(ach().GetProgress(tier6), 100.f) << c.what;
    }
}

// The distance and the score are set in turn every step: each lands whatever the other stored
// between, and what a completion's listener changes in the store is not taken for the kind's own.
TEST_F(GameAchievementsTest, TheDistanceAndTheScoreSetInTurn) {
    const AchievementId distance1 = Id("distance.tier1"), score1 = Id("score.tier1"), score6 = Id("score.tier6");
    // Each value is given twice per step with the other kind in between, for example distance 2,
    // score 20, distance 2, score 20.
    for (float metres = 1.f; metres <= 3.f; metres += 1.f) {
        ach().SetProgressByKind(1, metres);
        ach().SetProgressByKind(2, 10.f * metres);
        ach().SetProgressByKind(1, metres);
        ach().SetProgressByKind(2, 10.f * metres);
        EXPECT_EQ(ach().GetProgress(distance1), metres);
        EXPECT_EQ(ach().GetProgress(score6), 10.f * metres);
    }
    ach().SetCompletionListener([&](GameAchievements& a, AchievementId id) {
        if (id == score1) a.SetProgress(distance1, 1.f);
    });
    // 600 completes score.tier1, and its listener puts distance.tier1 back from 3 to 1 in the
    // middle of the score's own write. The distance last given by kind is still 3, so the 3 set
    // below lands only if that change to the store is noticed.
    ach().SetProgressByKind(2, 600.f);
    ach().SetCompletionListener(nullptr);
    ASSERT_TRUE(ach().IsComplete(*ach().Find(score1)));
    EXPECT_EQ(ach().GetProgress(distance1), 1.f);
    ach().SetProgressByKind(1, 3.f);
    EXPECT_EQ(ach().GetProgress(distance1), 3.f);
}

// A kind reaches exactly the entries of that kind; a kind the table does not have reaches none.
TEST_F(GameAchievementsTest, ByKindReachesTheEntriesOfThatKindOnly) {
    // A snapshot of the whole table, so the comparisons also catch an entry of another kind that
    // moved.
    auto values = [&] {
        std::map<AchievementId, float> v;
        for (const auto& [id, d] : ach().GetTable()) v[id] = ach().GetProgress(id);
        return v;
    };
    const auto before = values();
    // Kinds on both sides of the table's 1 to 17. The smallest 32-bit value is written as a
    // subtraction because 2147483648 does not fit an int.
    for (int kind : {-2147483647 - 1, -1, 0, 18, 1000}) {
        ach().SetProgressByKind(kind, 5.f);
        ach().IncrementByKind(kind);
        EXPECT_EQ(values(), before) << kind;
    }
    for (int kind = 1; kind <= 17; ++kind) {
        // Expected values start from the present ones, and only the entries of this kind rise by
        // one.
        auto expected = values();
        int reached = 0;
        for (const auto& [id, d] : ach().GetTable())
            if (d.kind == kind) {
                expected[id] += 1.f;
                ++reached;
            }
        ach().IncrementByKind(kind);
        EXPECT_EQ(values(), expected) << kind;
        // Without this bound a kind that had lost its entries would pass by comparing two equal
        // snapshots.
        EXPECT_GE(reached, 3) << kind;
    }
}

// Kind 10 counts every enemy and kind 11 bosses. Neither raises the other, so a boss kill takes
// both calls. One kill is the whole target of killboss.tier1.
TEST_F(GameAchievementsTest, ABossKillRaisesEnemyAndBossCounters) {
    ach().IncrementByKind(10);
    ach().IncrementByKind(11);
    EXPECT_EQ(ach().GetProgress(Id("killenemy.tier1")), 1.f);
    EXPECT_EQ(ach().GetProgress(Id("killboss.tier1")), 1.f);
    EXPECT_TRUE(ach().IsComplete(*ach().Find(Id("killboss.tier1"))));
}

// The merge compares percentages entry by entry. killorc.tier3 has 20 % here and 50 % there, so it
// rises to 250 of 500; killorc.tier1 goes from nothing to its full 10; killgoblin.tier1 is ahead
// here, 50 % against 10 %, so it is submitted.
TEST_F(GameAchievementsTest, GameCenterMerge) {
    const AchievementId orc3 = Id("killorc.tier3"), orc1 = Id("killorc.tier1"), goblin1 = Id("killgoblin.tier1");
    for (int i = 0; i < 100; ++i) ach().Increment(orc3);  // 20 %
    for (int i = 0; i < 5; ++i) ach().Increment(goblin1);  // 50 %
    const int32_t crystals = Inventory::Instance().GetCount(ProductCrystals);
    // With the recorder emptied after the increments, goblin1 can be found below only because the
    // merge sent it.
    gameCenter.submitted.clear();
    ach().OnGameCenterAchievementsLoaded(false, {{std::string(GameAchievements::kIdentifierPrefix) + "killorc.tier3", 50.0},
                                                 {std::string(GameAchievements::kIdentifierPrefix) + "killorc.tier1", 100.0},
                                                 {std::string(GameAchievements::kIdentifierPrefix) + "killgoblin.tier1", 10.0}});
    EXPECT_EQ(ach().GetProgress(orc3), 250.f);
    // The value came from Game Center, so there is nothing to report back.
    EXPECT_EQ(ach().GetReportFlag(orc3), 0);
    EXPECT_EQ(ach().GetProgress(orc1), 10.f);  // adopted complete, without a reward
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals);
    EXPECT_NE(std::find(gameCenter.submitted.begin(), gameCenter.submitted.end(), goblin1), gameCenter.submitted.end());
    // A failed load changes nothing.
    ach().OnGameCenterAchievementsLoaded(true, {{std::string(GameAchievements::kIdentifierPrefix) + "killorc.tier3", 90.0}});
    // 90 % of 500 would have been 450.
    EXPECT_EQ(ach().GetProgress(orc3), 250.f);
    // A confirmed submission clears the flag.
    ach().SetReportFlag(orc3, 1);
    ach().OnGameCenterAchievementSubmitted(false, std::string(GameAchievements::kIdentifierPrefix) + "killorc.tier3");
    EXPECT_EQ(ach().GetReportFlag(orc3), 0);
}

TEST_F(GameAchievementsTest, ResetAllClearsEverythingAndGameCenter) {
    // The entry is completed first, because a complete one ignores ordinary writes and needs the
    // reset to return to 0.
    ach().SetProgress(AchievementId(0), 250.f);
    ach().ResetAll();
    EXPECT_EQ(ach().GetProgress(AchievementId(0)), 0.f);
    EXPECT_EQ(gameCenter.resets, 1);
    // The emptied values are themselves a change that the cloud has yet to receive.
    EXPECT_TRUE(ach().GetStorage()->NeedsSync());
}

}  // namespace
