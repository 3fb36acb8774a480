/*
 * Drives the statistics of one run through pickups, kills, damage, resurrections and level goals,
 * and compares the totals with hand-worked numbers. The statistics, quests, achievements and
 * inventory are shared instances that the base fixture builds and destroys around each test. The
 * run's surroundings come from a fake context, which supplies enemy values, mode and level index
 * and records the sounds and screen updates asked for. Tests change the context's fields in
 * mid-run to reach a case, so the order of steps within a test matters.
 */
#include "Game/Progress/RunStatistics.h"

#include "FakeRunContext.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "ServicesFixture.h"

using namespace game;

namespace {

class RunStatisticsTest : public progresstest::ServicesTest {
protected:
    void SetUp() override {
        // The services have to be built first, because the reset and the quest tracking below act
        // on their instances.
        ServicesTest::SetUp();
        stats().Reset(false);
        GameQuests::Instance().SetTracking(true);
    }
    RunStatistics& stats() { return RunStatistics::Instance(); }
    progresstest::FakeRunContext ctx;
};

TEST_F(RunStatisticsTest, CrystalGains) {
    stats().AddCrystals(1, false, false, true);  // a crystal pickable of worth 1
    // The balance rises by 2 for a worth of 1, while the picked count rises by only 1.
    EXPECT_EQ(stats().GetCrystals(), 2);
    EXPECT_EQ(stats().GetPickedCrystals(), 1);
    // A quest gathers progress only while it is among the active ones, and the test does not fix
    // which are active, so either result is accepted.
    EXPECT_EQ(GameQuests::Instance().Get(QuestTotalCrystals),
              GameQuests::Instance().GetActive().Contains(QuestTotalCrystals) ? 2.f : 0.f);
    EXPECT_EQ(ctx.effects, std::vector<std::string>{"pick_crystal"});
    EXPECT_TRUE(ctx.hudCrystals.empty());
    stats().AddCrystals(10, true, true, true);  // a mega crystal
    // This gain is not doubled: 2 + 10 = 12. It is also the first one to reach the crystal
    // display.
    EXPECT_EQ(stats().GetCrystals(), 12);
    EXPECT_EQ(ctx.hudCrystals, std::vector<int32_t>{10});
}

TEST_F(RunStatisticsTest, KillsScoreExperienceAndRewards) {
    // 10 hp, score factor 1, crystal factor 0.5, chieftain factor 2.
    stats().OnEnemyKilled(EnemyOrc, 3, false);
    EXPECT_EQ(stats().GetKillScore(), 10);
    EXPECT_EQ(stats().GetCrystals(), 10);  // reward 5, doubled
    stats().OnEnemyKilled(EnemyOrc, 3, true);
    // The chieftain adds 10 * 2 = 20 to the 10 of the first orc.
    EXPECT_EQ(stats().GetKillScore(), 30);
    EXPECT_EQ(stats().GetChieftainKillCount(EnemyOrc), 1);
    stats().OnEnemyKilled(static_cast<EnemyType>(13), 1, false);  // beyond the kinds: ignored
    EXPECT_EQ(stats().GetTotalKills(), 2);
    stats().OnBossKilled(BossMinotaurus, 1);
    EXPECT_EQ(stats().GetBossKillTotal(), 1);
    EXPECT_EQ(stats().GetKillScore(), 30 + 300);
    EXPECT_EQ(stats().GetScore(), 330u);
    EXPECT_EQ(GameAchievements::Instance().GetProgress(AchievementId(33)), 3.f);  // killenemy.tier1: 2 kills + boss
    // hp below the minimum uses the minimum.
    ctx.enemy.hpBase = 1.f;
    ctx.enemy.hpMin = 8.f;
    EXPECT_FLOAT_EQ(ctx.enemy.HitPoints(0), 8.f);
    // The parts are weighted and summed before the cast drops the fraction; cutting each part
    // separately could give a lower number. Crystals and kill experience are read back here, after
    // the change of hit points above, instead of being written as fixed numbers.
    const int32_t experience = static_cast<int32_t>(0.1 * 0 + 0.1 * stats().GetCrystals() + 0.8 * stats().GetKillExperience());
    EXPECT_EQ(stats().GetExperience(), experience);
}

TEST_F(RunStatisticsTest, TheKillScoreFollowsEveryKillTheResetAndTheInstalledContext) {
    stats().OnEnemyKilled(EnemyOrc, 3, false);
    EXPECT_EQ(stats().GetKillScore(), 10);
    EXPECT_EQ(stats().GetKillExperience(), 10);
    {
        progresstest::FakeRunContext other;  // installed over ctx: its own tables count
        // Equal base, minimum and maximum make a kill worth 20 hit points. The orc killed under
        // the first context now scores 20 and gives 20 * 3 = 60 experience, because the statistics
        // keep kills and work out their value from the context installed when asked.
        other.enemy.hpBase = other.enemy.hpMin = other.enemy.hpMax = 20.f;
        other.enemy.experienceFactor = 3.f;
        EXPECT_EQ(stats().GetKillScore(), 20);
        EXPECT_EQ(stats().GetKillExperience(), 60);
        stats().OnEnemyKilled(EnemyGoblin, 1, false);
        EXPECT_EQ(stats().GetScore(), 40u);
    }
    EXPECT_EQ(stats().GetKillScore(), 0);  // no context: no tables
    // The inner context left none installed when it went out of scope, so the outer one must be
    // put back by hand. The kills survived the gap: the orc and the goblin give 2 * 10 = 20.
    IRunContext::SetInstance(&ctx);
    EXPECT_EQ(stats().GetKillScore(), 20);
    stats().OnBossKilled(BossMinotaurus, 1);
    EXPECT_EQ(stats().GetKillScore(), 20 + 300);
    stats().Reset(false);
    EXPECT_EQ(stats().GetKillScore(), 0);
    EXPECT_EQ(stats().GetKillExperience(), 0);
}

TEST_F(RunStatisticsTest, DamageHealingAndTheNearDeathWarning) {
    const int32_t full = CharacterData::Instance().GetHealth();  // 400
    stats().TakeDamage(0);
    EXPECT_EQ(stats().GetHealth(), full);
    stats().SetImmortal(true);
    stats().TakeDamage(100);
    EXPECT_EQ(stats().GetHealth(), full);
    stats().SetImmortal(false);
    // 400 - 80 = 320 damage leaves 80 health, so the warning threshold includes its own value. The
    // sound is stopped before it is played.
    stats().TakeDamage(full - 80);  // exactly 20 %
    EXPECT_EQ(ctx.owned, (std::vector<std::string>{"stop hero_near_death", "play hero_near_death"}));
    // Emptied so that the check further down covers only the heal and the deadly hit.
    ctx.owned.clear();
    // Heal returns what was really restored: health stops at its maximum, so 320 comes back and
    // not 500.
    EXPECT_EQ(stats().Heal(500), full - 80);
    // Twice the full health still ends at 0, not below, and a deadly hit plays no warning.
    stats().TakeDamage(full * 2);
    EXPECT_EQ(stats().GetHealth(), 0);
    EXPECT_TRUE(ctx.owned.empty());
    EXPECT_TRUE(stats().IsDead());
}

TEST_F(RunStatisticsTest, Resurrections) {
    Inventory::Instance().Add(ProductCrystals, 1'000'000);
    const int32_t before = Inventory::Instance().GetCount(ProductCrystals);
    // The price grows with the square of the attempt: 500 times 1, 4, 9 and 16, together 15000
    // crystals.
    const int32_t costs[] = {500, 2000, 4500, 8000};
    int32_t paid = 0;
    for (int32_t cost : costs) {
        EXPECT_EQ(stats().GetResurrectionCost(), cost);
        stats().Resurrect();
        paid += cost;
    }
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), before - paid);
    EXPECT_EQ(ctx.standUps, 4);
    while (stats().GetResurrections() < 10) stats().Resurrect();
    EXPECT_FALSE(stats().CanResurrect());
    // With ten used up, a further call leaves the count at 10.
    stats().Resurrect();
    EXPECT_EQ(stats().GetResurrections(), 10);
    stats().Reset(false);
    EXPECT_TRUE(stats().CanResurrect());
    ctx.bossEscaped = true;
    EXPECT_FALSE(stats().CanResurrect());
    // Put back so that the next refusal can come only from the run not being a survival run.
    ctx.bossEscaped = false;
    ctx.survival = false;
    EXPECT_FALSE(stats().CanResurrect());
}

TEST_F(RunStatisticsTest, ZoneChangeKeepsTheTotalAndRestartsTheScoreDistance) {
    stats().SetDistance(30000.f);  // 300 units
    EXPECT_EQ(stats().GetScore(), 300u);
    // Returns the units of the zone just left and moves them into the carried total. After 50 more
    // units the total is 350, but the distance score counts the new zone alone.
    EXPECT_EQ(stats().CarryOverDistance(), 300.f);
    stats().SetDistance(5000.f);
    EXPECT_EQ(stats().GetTotalDistance(), 350.f);
    EXPECT_EQ(stats().GetScore(), 50u);
    EXPECT_EQ(GameAchievements::Instance().GetProgress(AchievementId(0)), 300.f);  // distance.tier1, completed
}

TEST_F(RunStatisticsTest, AdventureGoals) {
    ctx.survival = false;
    struct Case {
        const char* what;
        int32_t level;  // catalogue index: 0 kills >= 50 %, 1 health >= 80 %, 7 no block, 34 no kill
        std::function<void()> play;
        // Expected goal bits, as the rows show them: 2 is missing when the level took too long and
        // 4 when its own goal was not met. 7 means that everything was reached.
        uint32_t quest;
    };
    const Case cases[] = {
        {"kills met, in time", 0, [&] {
             // Two enemies counted and one killed is exactly 50 %, which is enough for this level.
             stats().CountLevelEnemy();
             stats().CountLevelEnemy();
             stats().OnEnemyKilled(EnemyOrc, 1, false);
         }, 7u},
        {"no enemies: goal value 0", 0, [] {}, 3u},
        {"too slow", 1, [&] { stats().AddLevelTime(95.f); }, 5u},
        {"blocked in a no-block level", 7, [&] { stats().OnBlock(); }, 3u},
        {"killed in a no-kill level", 34, [&] { stats().OnEnemyKilled(EnemyOrc, 1, false); }, 3u},
        {"a boss kill is no kill", 34, [&] { stats().OnBossKilled(BossScorpion, 1); }, 7u},
    };
    for (const auto& c : cases) {
        ctx.levelIndex = c.level;
        // Clears what the previous row left behind, so it has to run before the row's own actions.
        stats().Reset(false);
        c.play();
        stats().EvaluateLevelGoals(true);
        EXPECT_EQ(stats().GetLevelResult().quest, c.quest) << c.what;
    }
    // Evaluating twice keeps the first bonus values.
    ctx.levelIndex = 1;
    stats().Reset(false);
    stats().AddLevelTime(10.f);
    stats().EvaluateLevelGoals(true);
    const int32_t inTime = stats().GetLevelResult().bonuses.at(1);
    // (90 - 10) * 5 + 100 = 500: five points for each second left of the 90, plus a fixed 100.
    EXPECT_EQ(inTime, static_cast<int32_t>((90.f - 10.f) * 5.f + 100.f));
    // The time is now 30, which would give (90 - 30) * 5 + 100 = 400 if the bonus were worked out
    // again.
    stats().AddLevelTime(20.f);
    stats().EvaluateLevelGoals(true);
    EXPECT_EQ(stats().GetLevelResult().bonuses.at(1), inTime);
    // Dying marks every failure and finishes nothing.
    stats().Reset(false);
    stats().SetDead();
    stats().EvaluateLevelGoals(true);
    EXPECT_EQ(stats().GetLevelResult().failureFlags, 7u);
    EXPECT_EQ(stats().GetLevelResult().resultFlags, 0u);
}

TEST_F(RunStatisticsTest, BuildLevelProgressKeepsTheBest) {
    ctx.survival = false;
    ctx.levelIndex = 1;  // health >= 80 %
    LevelProgress stored;
    stored.state = LevelProgress::kCompleted;
    stored.score = 100000;
    stored.time = 30.f;
    stored.threshold = 90;
    stored.quest = 1;
    // The earlier record has to be stored under the context's level index, since
    // BuildLevelProgress compares the run with it.
    GameProgress::Instance().SetLevelResult(1, stored);
    stats().Reset(false);
    stats().AddLevelTime(50.f);
    stats().TakeDamage(40);  // 90 % left
    LevelProgress out;
    // No goal evaluation is called before this, yet the goal bits come out complete. The lower
    // time wins, so the stored 30 stays ahead of this run's 50, while the higher score is kept.
    stats().BuildLevelProgress(out);
    EXPECT_EQ(out.state, LevelProgress::kCompleted);
    EXPECT_EQ(out.score, 100000u);
    EXPECT_FLOAT_EQ(out.time, 30.f);
    EXPECT_EQ(out.threshold, 90u);
    EXPECT_EQ(out.quest, 7u);
}

}  // namespace
