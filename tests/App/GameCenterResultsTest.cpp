/*
 * Drives the achievements bridge against fake service clients and checks what the results delegate
 * writes back into local game state. Requests finish asynchronously, so each test submits or
 * loads, runs the fake clients until idle, and only then reads report flags, pending scores or
 * progress. The achievements singleton is destroyed before and after each test so that progress
 * cannot leak between them.
 */
#include <gtest/gtest.h>

#include "App/Achievements.h"
#include "App/GameCenterResults.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/LeaderboardService.h"
#include "Game/Settings/SecureSettings.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

using testsupport::ScopedFakeClients;

namespace {

struct ResultsFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the store and the fake clients outlive the bridge
    // that is declared after them.
    testsupport::ScopedSecureStore secure;
    ScopedFakeClients clients;
    app::Achievements bridge;
    app::GameCenterResults results;
    ResultsFixture() {
        game::GameAchievements::DestroyInstance();
        bridge.Init();
        bridge.Manager()->SetDelegate(&results);
        game::GameServices::Set(&bridge, &bridge);
    }
    ~ResultsFixture() override {
        // Unregisters the bridge while it is still alive; the global services would otherwise keep
        // pointers to a destroyed member.
        game::GameServices::Set(nullptr, nullptr);
        game::GameAchievements::DestroyInstance();
    }
    const game::AchievementDesc& First() { return *game::GameAchievements::Instance().GetSortedList().front(); }
};

}  // namespace

TEST_F(ResultsFixture, ACompletedAchievementIsSubmittedAndItsReportFlagCleared) {
    auto& achievements = game::GameAchievements::Instance();
    const game::AchievementDesc& entry = First();
    // Progress equal to the threshold counts as complete, hence the 100 percent expected below.
    achievements.SetProgress(entry.id, static_cast<float>(entry.threshold));
    achievements.SetReportFlag(entry.id, 1);
    bridge.SubmitAchievement(entry, true);
    ScopedFakeClients::RunUntilIdle();
    ASSERT_FALSE(clients.gameKit.reportedAchievements.empty());
    EXPECT_EQ(clients.gameKit.reportedAchievements.back().identifier, entry.texts.at(0));
    EXPECT_DOUBLE_EQ(clients.gameKit.reportedAchievements.back().percentComplete, 100);
    EXPECT_EQ(achievements.GetReportFlag(entry.id), 0);

    // A refused report keeps the flag for the next pass.
    achievements.SetReportFlag(entry.id, 1);
    clients.gameKit.remoteAchievements = std::vector<platform::GkAchievement>{};
    bridge.ResetAchievements();
    ScopedFakeClients::RunUntilIdle();
    // Armed only after the reset has run to idle, so the failure meets the report that follows.
    clients.gameKit.FailNext("report_achievement", "offline");
    bridge.SubmitAchievement(entry, true);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(achievements.GetReportFlag(entry.id), 1);
}

TEST_F(ResultsFixture, TheGameCentreScoreStaysPendingUntilConfirmed) {
    auto& leaderboard = game::LeaderboardService::Instance();
    clients.gameKit.FailNext("report_score", "offline");
    leaderboard.SubmitScore(300);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_TRUE(leaderboard.GameCenterPending());
    // The fallback is the opposite of the expected value, here and after the retry, so a missing
    // key fails the check.
    EXPECT_EQ(game::SecureSettings::GetInt("leaderboard_submit_gc", 0), 1);

    // The next achievements load retries it; this time it is confirmed.
    bridge.LoadAchievements();
    ScopedFakeClients::RunUntilIdle();
    EXPECT_FALSE(leaderboard.GameCenterPending());
    EXPECT_EQ(game::SecureSettings::GetInt("leaderboard_submit_gc", 1), 0);
    // The refused attempt is recorded too: index 0 is that one, index 1 the retry.
    ASSERT_EQ(clients.gameKit.reportedScores.size(), 2u);
    EXPECT_EQ(clients.gameKit.reportedScores[1].second, 300);  // the unconfirmed score, not an empty one
}

TEST_F(ResultsFixture, AHigherGameCentrePercentIsAdopted) {
    const game::AchievementDesc& entry = First();
    clients.gameKit.remoteAchievements = std::vector<platform::GkAchievement>{{entry.texts.at(0), 100.0}};
    bridge.LoadAchievements();
    ScopedFakeClients::RunUntilIdle();
    EXPECT_TRUE(game::GameAchievements::Instance().IsComplete(entry));
}
