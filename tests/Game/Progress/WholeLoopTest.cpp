// A run's result goes into character data, inventory, quests and achievements; everything is saved;
// the services are built again from the same files (a new launch) and read back equal.
#include "FakeRunContext.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "ServicesFixture.h"

using namespace game;

namespace {

// Everything the progress services keep, as their stores would upload it.
Json::Value Snapshot() {
    Json::Value all;
    const std::pair<const char*, CloudStorage*> stores[] = {
        {"inventory", Inventory::Instance().GetStorage()},       {"character", CharacterData::Instance().GetStorage()},
        {"achievements", GameAchievements::Instance().GetStorage()}, {"quests", GameQuests::Instance().GetStorage()},
        {"levels", GameProgress::Instance().GetStorage()},
    };
    for (const auto& [name, storage] : stores) {
        storage->SaveTo(all[name]);
        all[name]["ts"] = storage->GetTimestamp();
    }
    return all;
}

class WholeLoopTest : public progresstest::ServicesTest {
protected:
    progresstest::FakeRunContext ctx;
};

TEST_F(WholeLoopTest, ARunsResultSurvivesARestart) {
    // A survival run: distance, kills of an enemy and a boss, crystals, a bonus.
    GameQuests& quests = GameQuests::Instance();
    quests.SetTracking(true);
    RunStatistics& run = RunStatistics::Instance();
    run.Reset(false);
    GameAchievements::Instance().ResetRunProgress();
    quests.OnGameStart();
    for (float x = 0; x <= 60000.f; x += 1000.f) run.SetDistance(x);  // 600 units
    for (int i = 0; i < 12; ++i) run.OnEnemyKilled(EnemyOrc, 2, i % 4 == 0);
    run.OnBossKilled(BossGoblinCarriage, 1);
    for (int i = 0; i < 30; ++i) run.AddCrystals(1, false, false, true);
    run.OnBonusPicked();
    run.TakeDamage(30);
    CharacterData::Instance().ApplyRunResult();
    GameAchievements::Instance().ReportChanged(true);
    // The shop: an upgrade and a sword, equipped.
    ASSERT_TRUE(Inventory::Instance().Buy(600));
    ASSERT_TRUE(Inventory::Instance().Buy(11));
    CharacterData::Instance().Equip(SubcategoryWeapons, static_cast<EProducts>(101));
    // An adventure level on top.
    ctx.survival = false;
    ctx.levelIndex = 0;
    run.Reset(false);
    run.CountLevelEnemy();
    run.OnEnemyKilled(EnemyGoblin, 1, false);
    run.AddLevelTime(30.f);
    CharacterData::Instance().ApplyRunResult();
    GameAchievements::Instance().ReportChanged(true);  // the end-of-run menu saves the achievements

    const Json::Value before = Snapshot();
    const int32_t crystals = Inventory::Instance().GetCount(ProductCrystals);
    const int32_t health = CharacterData::Instance().GetHealth();
    const int32_t level = CharacterData::Instance().GetLevel();
    const int32_t experience = CharacterData::Instance().GetExperience();
    ASSERT_GT(CharacterData::Instance().GetEnemyKills(EnemyOrc), 0);
    ASSERT_GT(GameAchievements::Instance().GetProgress(AchievementId(33)), 0.f);
    ASSERT_EQ(GameProgress::Instance().GetLevelProgress(0).state, LevelProgress::kCompleted);

    Restart();

    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals);
    EXPECT_EQ(CharacterData::Instance().GetHealth(), health);
    EXPECT_EQ(CharacterData::Instance().GetLevel(), level);
    EXPECT_EQ(CharacterData::Instance().GetExperience(), experience);
    EXPECT_EQ(CharacterData::Instance().GetWorn(SubcategoryWeapons), 101);
    EXPECT_EQ(GameProgress::Instance().GetLevelProgress(1).state, LevelProgress::kUnlocked);
    EXPECT_TRUE(platform->reports.empty());
}

}  // namespace
