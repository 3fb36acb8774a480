/*
 * Runs the achievements bridge against fake service clients, checking both the answers it gives
 * its caller and what reaches the fake Game Centre. Each test installs the fakes before it builds
 * the bridge, so they are in place for Init and outlive the bridge. A score request only queues
 * its answer, so the shared helper drains the queue and returns the outcome as a plain value.
 * Expected errors are looked up in the text manager, not spelled out here.
 */
#include <gtest/gtest.h>

#include "App/Achievements.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Texts/TextManager.h"
#include "Support/FakeServiceClients.h"

using testsupport::ScopedFakeClients;

namespace {

// A load may leave both fields empty: that is the third outcome, tested with a client that returns
// no list.
struct Answer {
    std::optional<std::vector<game::Score>> rows;
    std::optional<std::string> error;
};

// The callbacks hold references to the local answer, so the queue has to be drained before
// returning.
Answer Load(app::Achievements& bridge) {
    Answer answer;
    bridge.LoadScores([&](const std::vector<game::Score>& r) { answer.rows = r; },
                      [&](const std::string& e) { answer.error = e; });
    EXPECT_FALSE(answer.rows || answer.error) << "never inside the call";
    ScopedFakeClients::RunUntilIdle();
    return answer;
}

std::string Text(int id) { return game::TextManager::Instance().Text(1, id); }

}  // namespace

TEST(AchievementsBridge, WithoutAGameCentreEverythingIsANoOpAndScoresCannotLoad) {
    ScopedFakeClients clients;
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
    // Set before Init, which then leaves the bridge without a manager; the calls below must cope
    // with that.
    clients.gameKit.available = false;
    app::Achievements bridge;
    bridge.Init();
    EXPECT_EQ(bridge.Manager(), nullptr);
    bridge.LoadAchievements();
    bridge.ResetAchievements();
    bridge.ShowAchievements();
    bridge.SubmitScore("board", 5, true);
    bridge.ShowLeaderboards();
    Answer a = Load(bridge);
    EXPECT_EQ(a.error, Text(37));
    EXPECT_EQ(clients.gameKit.loadAchievementsCalls + clients.gameKit.resetCalls, 0);
    EXPECT_TRUE(clients.gameKit.reportedScores.empty());
}

TEST(AchievementsBridge, LeaderboardRowsFromTheGameCentre) {
    ScopedFakeClients clients;
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
    app::Achievements bridge;
    bridge.Init();
    ASSERT_NE(bridge.Manager(), nullptr);
    EXPECT_EQ(Load(bridge).error, Text(37));  // not signed in

    clients.gameKit.authenticated = true;
    // The players come back in another order than the scores and without G:gone, so one answer
    // tests both the order and the dropped row.
    clients.gameKit.scores = std::vector<platform::GkScore>{{"G:bob", 1, 900}, {"G:local", 2, 500}, {"G:gone", 3, 100}};
    clients.gameKit.players = std::vector<platform::GkPlayer>{{"G:local", "Ann"}, {"G:bob", "Bob"}};
    Answer a = Load(bridge);
    ASSERT_TRUE(a.rows);
    // In the order the players came back; a row without its player is dropped.
    const std::vector<game::Score> expected = {{"Ann", 2, 500, true}, {"Bob", 1, 900, false}};
    EXPECT_EQ(*a.rows, expected);
    ASSERT_EQ(clients.gameKit.scoreQueries.size(), 1u);
    const auto& q = clients.gameKit.scoreQueries[0];
    EXPECT_EQ(q.category, "com.tandrell.quillmoor.leaderboard.survival");
    EXPECT_EQ(q.playerScope, 0);
    EXPECT_EQ(q.timeScope, 2);
    EXPECT_EQ(q.first, 1);
    EXPECT_EQ(q.count, 20);

    // An empty list has an error text of its own, unlike a failed load.
    clients.gameKit.scores = std::vector<platform::GkScore>{};
    EXPECT_EQ(Load(bridge).error, Text(36));
    clients.gameKit.scores = std::nullopt;
    a = Load(bridge);
    EXPECT_FALSE(a.rows || a.error);  // no list: nothing
    clients.gameKit.scores = std::vector<platform::GkScore>{{"G:bob", 1, 900}};
    clients.gameKit.FailNext("load_scores");
    EXPECT_EQ(Load(bridge).error, Text(37));
    clients.gameKit.FailNext("load_players");
    EXPECT_EQ(Load(bridge).error, Text(37));
}

TEST(AchievementsBridge, ScoresAndViewsReachTheManager) {
    ScopedFakeClients clients;
    app::Achievements bridge;
    bridge.Init();
    bridge.SubmitScore("board", 77, true);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(clients.gameKit.reportedScores, (std::vector<std::pair<std::string, int64_t>>{{"board", 77}}));
    // No draining follows: the views must be opened within the calls.
    bridge.ShowAchievements();
    bridge.ShowLeaderboards();
    EXPECT_EQ(clients.gameKit.achievementViews, 1);
    EXPECT_EQ(clients.gameKit.leaderboardViews, 1);
}
