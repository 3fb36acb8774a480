// The game controller's boss flow: when the boss segments start in survival and adventure, the
// boss's distance budget and its time-out, and the bag the survival bosses are drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Game/Bosses/Boss.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/RunStatistics.h"
#include "LevelFixture.h"

using namespace game;

namespace {

// A boss that is never put into a level: its budget, and how often it was told to leave.
class FakeBoss : public Boss {
public:
    explicit FakeBoss(int32_t budget) : Boss(Row(budget), Context(), "fake") {}
    void Leave() override { ++leaves; }
    int leaves = 0;

private:
    static BossDescriptor Row(int32_t budget) {
        BossDescriptor row;
        row.distanceBudget = budget;
        return row;
    }
    static std::unique_ptr<BossContext>& Context() {
        static std::unique_ptr<BossContext> context;
        context = std::make_unique<BossContext>();
        return context;
    }
};

class GameControllerTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Random::SeedForTesting(3);
        RunStatistics::Instance().Reset(false);
    }
    void TearDown() override {
        GameController& controller = GameController::Instance();
        controller.GetBossCountdown().SetSpawner(nullptr);
        controller.GetBossCountdown().OnRemoved();
        controller.Cleanup();
        controller.SetMode(GameController::kModeSurvival);
        LevelSession::Instance().SetAdventureLevelIndex(0);
        RunStatistics::Instance().Reset(false);
        LevelTest::TearDown();
    }
    // A level's start: the controller's world and bodies, then the boss choice.
    void StartLevel(int mode, bool tutorial = false) {
        GameController::Instance().SetMode(mode);
        GameController::Instance().Init(tutorial);
        GameController::Instance().GetBossCountdown().Choose(GameController::Instance().GetMode());
    }
    // The run has come `distance` far; one level step.
    void StepAt(float distance) {
        RunStatistics::Instance().SetDistance(distance * 100.f);  // from the hero's position in points
        GameController::Instance().Update(0.0166f);
    }
    // An adventure level whose record names the boss kind (-1: none), or -1 when there is none.
    static int32_t AdventureLevelWithBoss(int32_t boss) {
        const LevelCatalogue& catalogue = LevelCatalogue::Instance();
        for (int32_t i = 0; i < catalogue.GetLevelCount(); ++i)
            if (catalogue.GetLevel(i).bossType == boss) return i;
        return -1;
    }
};

TEST_F(GameControllerTest, ALevelsStartClearsTheLevelUpOfTheRunBefore) {
    RunStatistics::Instance().SetDistance(600000.f);  // 6000 units: enough experience for level 2
    const int32_t level = CharacterData::Instance().GetLevel();
    CharacterData::Instance().ApplyRunResult();
    ASSERT_GT(CharacterData::Instance().GetLevel(), level);
    ASSERT_TRUE(CharacterData::Instance().IsLevelUp());
    StartLevel(GameController::kModeSurvival);
    EXPECT_FALSE(CharacterData::Instance().IsLevelUp());
}

TEST_F(GameControllerTest, SurvivalBossSegmentsStartPastThreeHundredButNeverInTheTutorial) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "survival");
        StartLevel(GameController::kModeSurvival, tutorial);
        StepAt(300.f);
        EXPECT_FALSE(GameController::Instance().GetBossCountdown().AreSegmentsStarted());
        StepAt(300.5f);
        EXPECT_EQ(GameController::Instance().GetBossCountdown().AreSegmentsStarted(), !tutorial);
        StepAt(2000.f);
        EXPECT_EQ(GameController::Instance().GetBossCountdown().AreSegmentsStarted(), !tutorial);
    }
}

// A run that goes on into the next zone carries its distance over, but that zone's boss waits for
// 300 of its own: it does not come at the zone's first step.
TEST_F(GameControllerTest, TheNextZonesBossStartsPastThreeHundredOfThatZone) {
    StartLevel(GameController::kModeSurvival);
    StepAt(1200.f);
    ASSERT_TRUE(GameController::Instance().GetBossCountdown().AreSegmentsStarted());
    // The zone's end: the next zone is loaded as the same run.
    RunStatistics::Instance().CarryOverDistance();
    StartLevel(GameController::kModeSurvival);
    StepAt(0.27f);
    EXPECT_FLOAT_EQ(RunStatistics::Instance().GetTotalDistance(), 1200.27f);
    EXPECT_FALSE(GameController::Instance().GetBossCountdown().AreSegmentsStarted()) << "not at the zone's first step";
    StepAt(300.f);
    EXPECT_FALSE(GameController::Instance().GetBossCountdown().AreSegmentsStarted());
    StepAt(300.5f);
    EXPECT_TRUE(GameController::Instance().GetBossCountdown().AreSegmentsStarted()) << "past 300 of the zone";
}

TEST_F(GameControllerTest, AnAdventureLevelNamingABossStartsItsSegmentsAtTheFirstStep) {
    const struct {
        int32_t boss;
        int chosen;
        bool started;
    } cases[] = {{BossMinotaurus, BossMinotaurus, true}, {-1, BossLast, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss);
        const int32_t index = AdventureLevelWithBoss(c.boss);
        ASSERT_GE(index, 0) << "the catalogue has no such level";
        LevelSession::Instance().SetAdventureLevelIndex(index);
        StartLevel(GameController::kModeAdventure);
        EXPECT_EQ(GameController::Instance().GetBossCountdown().GetChosen(), c.chosen);
        StepAt(0.f);
        EXPECT_EQ(GameController::Instance().GetBossCountdown().AreSegmentsStarted(), c.started);
    }
}

TEST_F(GameControllerTest, ABossThatIsNotBeatenWithinItsBudgetLeavesOnceAndAKilledOneNever) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed at 1200" : "not killed");
        FakeBoss boss(400);
        int spawned = 0;
        GameController& controller = GameController::Instance();
        controller.GetBossCountdown().SetSpawner([&](int) {
            ++spawned;
            return &boss;
        });
        StartLevel(GameController::kModeSurvival);
        StepAt(1000.f);
        controller.GetBossCountdown().Spawn();
        ASSERT_EQ(controller.GetBossCountdown().GetBoss(), &boss);
        EXPECT_EQ(controller.GetBossCountdown().GetBudget(), 400.f);
        controller.GetBossCountdown().Spawn();  // one boss at a time
        EXPECT_EQ(spawned, 1);

        StepAt(1200.f);
        EXPECT_NEAR(controller.GetBossCountdown().GetBudget(), 200.f, 1e-3f);
        if (killed) controller.GetBossCountdown().OnKilled();
        StepAt(1399.f);
        EXPECT_FALSE(controller.GetBossCountdown().IsTimedOut());
        StepAt(1400.f);
        StepAt(1500.f);
        EXPECT_EQ(controller.GetBossCountdown().IsTimedOut(), !killed);
        EXPECT_EQ(boss.leaves, killed ? 0 : 1);
        EXPECT_EQ(controller.GetBossCountdown().GetBudget(), 0.f);

        // After either end no second boss comes in this level.
        controller.GetBossCountdown().OnRemoved();
        controller.GetBossCountdown().Spawn();
        EXPECT_EQ(controller.GetBossCountdown().GetBoss(), nullptr);
        EXPECT_EQ(spawned, 1);
        controller.GetBossCountdown().SetSpawner(nullptr);
    }
}

TEST_F(GameControllerTest, FourSurvivalWorldsInARowMeetEveryBossOnce) {
    GameController& controller = GameController::Instance();
    // Empty the bag the earlier worlds of this program left.
    do StartLevel(GameController::kModeSurvival);
    while (!controller.GetBossCountdown().GetBag().empty());
    std::set<int> met;
    for (int world = 0; world < 4; ++world) {
        StartLevel(GameController::kModeSurvival);
        met.insert(controller.GetBossCountdown().GetChosen());
        EXPECT_EQ(controller.GetBossCountdown().GetBag().size(), static_cast<size_t>(3 - world));
    }
    EXPECT_EQ(met, (std::set<int>{BossGoblinCarriage, BossElectricEye, BossMinotaurus, BossScorpion}));
    StartLevel(GameController::kModeSurvival);  // a fresh bag
    EXPECT_EQ(controller.GetBossCountdown().GetBag().size(), 3u);
}

}  // namespace
