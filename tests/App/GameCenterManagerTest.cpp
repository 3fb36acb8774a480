/*
 * Drives GameCenterManager against a fake game kit and checks what it sends, what it keeps in its
 * achievement cache and what it tells its delegate. Answers are queued, so a test makes a call,
 * runs the queue until idle and then reads the delegate's record. The cache loaded from the game
 * kit decides whether an achievement is worth sending. Failed calls mark the connection as failed,
 * and the last argument of the submit calls says whether to try regardless.
 */
#include <gtest/gtest.h>

#include "App/GameCenterManager.h"
#include "Support/FakeServiceClients.h"

using app::AchievementSubmission;
using app::GameCenterManager;
using testsupport::ScopedFakeClients;

namespace {

// Writes each callback as one string of its name, values and error, so a test can compare the
// whole sequence at once. A successful call therefore ends in a bare colon, as in score:board:43:.
struct RecordingDelegate : app::GameCenterManagerDelegate {
    std::vector<std::string> calls;
    std::vector<platform::GkAchievement> submitted;
    std::optional<app::GkAchievementCache> loaded;
    void ProcessGameCenterAuth(const std::string& e) override { calls.push_back("auth:" + e); }
    // The achievement is null when the submission failed before there was one to send; otherwise
    // it is copied, so the record does not depend on the pointer afterwards.
    void AchievementSubmitted(const platform::GkAchievement* a, const std::string& e) override {
        calls.push_back(std::string("submitted:") + (a ? a->identifier : "null") + ":" + e);
        if (a) submitted.push_back(*a);
    }
    void ScoreSubmitted(const std::string& c, int64_t v, const std::string& e) override {
        calls.push_back("score:" + c + ":" + std::to_string(v) + ":" + e);
    }
    // Tells a missing cache, written as null, from a loaded one with no entries, written as 0.
    void AchievementsLoaded(const app::GkAchievementCache* a, const std::string& e) override {
        calls.push_back(std::string("loaded:") + (a ? std::to_string(a->size()) : "null") + ":" + e);
        if (a) loaded = *a;
    }
    void AchievementResetResult(const std::string& e) override { calls.push_back("reset:" + e); }
    void ShowAchievementsProcess() override { calls.push_back("show achievements"); }
    void ShowLeaderboardsProcess() override { calls.push_back("show leaderboards"); }
};

struct ManagerFixture : ::testing::Test {
    // Declared before the manager, which is built on this game kit and is destroyed before it.
    ScopedFakeClients clients;
    GameCenterManager manager{clients.gameKit};
    RecordingDelegate delegate;
    ManagerFixture() { manager.SetDelegate(&delegate); }
    // Loads an (empty or seeded) cache.
    void PrimeCache(std::vector<platform::GkAchievement> remote = {}) {
        clients.gameKit.remoteAchievements = remote;
        manager.LoadAchievements();
        ScopedFakeClients::RunUntilIdle();
        // Forgets the loading callbacks, so that a test sees only the calls it causes itself.
        delegate.calls.clear();
    }
};

}  // namespace

TEST_F(ManagerFixture, SignInThenLoadsTheAchievementsOnTheMainLoop) {
    clients.gameKit.remoteAchievements = std::vector<platform::GkAchievement>{{"a", 50}, {"b", 100}};
    manager.AuthenticateLocalUser();
    // Nothing may reach the delegate from inside the call itself; the answers wait for the queue.
    EXPECT_TRUE(delegate.calls.empty());
    ScopedFakeClients::RunUntilIdle();
    // The sign-in starts the load by itself, with no call to LoadAchievements here.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"auth:", "loaded:2:"}));
    EXPECT_FALSE(manager.ConnectionFailed());

    // Already signed in: nothing more is asked.
    manager.AuthenticateLocalUser();
    EXPECT_EQ(clients.gameKit.authenticateCalls, 1);
    // With a cache the load answers from it.
    manager.LoadAchievements();
    ScopedFakeClients::RunUntilIdle();
    // Still the one load from the sign-in, yet the delegate is told again: the second answer came
    // from the cache.
    EXPECT_EQ(clients.gameKit.loadAchievementsCalls, 1);
    EXPECT_EQ(delegate.calls.back(), "loaded:2:");
}

TEST_F(ManagerFixture, FailedSignInMarksTheConnectionFailed) {
    clients.gameKit.authError = "no network";
    // The load is attempted even after a failed sign-in, so it is made to fail too; otherwise it
    // would leave a cache behind.
    clients.gameKit.FailNext("load_achievements");
    manager.AuthenticateLocalUser();
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"auth:no network", "loaded:null:injected"}));
    EXPECT_TRUE(manager.ConnectionFailed());
    // Without a cache and without retry nothing is tried.
    manager.SubmitAchievement({"a", 10, 10, false}, false);
    manager.SubmitScore("board", 5, false);
    ScopedFakeClients::RunUntilIdle();
    // The count stays at the one failed load, so neither submission started another.
    EXPECT_EQ(clients.gameKit.loadAchievementsCalls, 1);
    EXPECT_TRUE(clients.gameKit.reportedScores.empty());
}

// The percentage is the value over the goal, cut to a whole number. A one-run achievement goes out
// only at 100; a cumulative one goes out at anything above 0. Either must also beat the cached
// value: 5 of 10 is 50, which is sent over a cached 40 but not over 50 or 60.
TEST_F(ManagerFixture, SubmissionRules) {
    struct Case {
        const char* what;
        std::vector<platform::GkAchievement> remote;
        AchievementSubmission submission;
        std::optional<double> reported;  // percent sent, or nothing
    };
    const Case cases[] = {
        {"99 % one-run: not sent", {}, {"x", 9.99f, 10, false}, std::nullopt},
        {"99 % cumulative: sent", {}, {"x", 9.99f, 10, true}, 99},
        {"complete: sent", {}, {"x", 250, 250, false}, 100},
        {"cumulative at 0: not sent", {}, {"x", 0, 10, true}, std::nullopt},
        {"already 100 on the game centre", {{"x", 100}}, {"x", 500, 250, false}, std::nullopt},
        {"lower than cached", {{"x", 60}}, {"x", 5, 10, true}, std::nullopt},
        {"equal to cached", {{"x", 50}}, {"x", 5, 10, true}, std::nullopt},
        {"higher than cached", {{"x", 40}}, {"x", 5, 10, true}, 50},
        {"no identifier", {}, {std::nullopt, 10, 10, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own clients, manager and delegate, because a cache left from an
        // earlier case would change the outcome.
        ScopedFakeClients local;
        GameCenterManager m(local.gameKit);
        RecordingDelegate d;
        m.SetDelegate(&d);
        local.gameKit.remoteAchievements = c.remote;
        m.LoadAchievements();
        ScopedFakeClients::RunUntilIdle();
        // No retry is asked for, which is enough here because the cache has been loaded just
        // before.
        m.SubmitAchievement(c.submission, false);
        ScopedFakeClients::RunUntilIdle();
        if (c.reported) {
            ASSERT_EQ(local.gameKit.reportedAchievements.size(), 1u);
            EXPECT_DOUBLE_EQ(local.gameKit.reportedAchievements[0].percentComplete, *c.reported);
            EXPECT_EQ(d.calls.back(), "submitted:x:");
        } else {
            EXPECT_TRUE(local.gameKit.reportedAchievements.empty());
        }
    }
}

// With retry set and no cache, the submission is held until the load has answered, and then judged
// by the same rules.
TEST_F(ManagerFixture, SubmissionWithoutCacheLoadsFirstAndReportsALoadError) {
    manager.SubmitAchievement({"x", 10, 10, false}, true);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(clients.gameKit.loadAchievementsCalls, 1);
    ASSERT_EQ(clients.gameKit.reportedAchievements.size(), 1u);
    ASSERT_TRUE(manager.Cache());
    // The sent value is also written to the cache: 10 of 10 is stored as 100, although the game
    // kit had no entry for it.
    EXPECT_EQ(manager.Cache()->at("x").percentComplete, 100);

    ScopedFakeClients local;
    GameCenterManager m(local.gameKit);
    RecordingDelegate d;
    m.SetDelegate(&d);
    local.gameKit.FailNext("load_achievements", "offline");
    m.SubmitAchievement({"x", 10, 10, false}, true);
    ScopedFakeClients::RunUntilIdle();
    // The load error comes back as the result of the submission, with a null achievement; there is
    // no separate loaded callback.
    EXPECT_EQ(d.calls, std::vector<std::string>{"submitted:null:offline"});
    EXPECT_TRUE(m.ConnectionFailed());
    EXPECT_TRUE(local.gameKit.reportedAchievements.empty());
}

TEST_F(ManagerFixture, ScoresResetAndViews) {
    clients.gameKit.FailNext("report_score", "down");
    manager.SubmitScore("board", 42, true);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_TRUE(manager.ConnectionFailed());
    // The connection is marked as failed at this point; the retry flag lets the score through, and
    // its success clears the mark.
    manager.SubmitScore("board", 43, true);  // an asked-for retry still goes out
    ScopedFakeClients::RunUntilIdle();
    EXPECT_FALSE(manager.ConnectionFailed());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"score:board:42:down", "score:board:43:"}));

    PrimeCache({{"a", 10}});
    manager.ResetAchievements();
    // The cache is dropped at once, before the game kit has answered the reset.
    EXPECT_FALSE(manager.Cache());
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"reset:"});

    delegate.calls.clear();
    manager.ShowAchievements();
    manager.ShowLeaderboards();
    ScopedFakeClients::RunUntilIdle();
    EXPECT_TRUE(delegate.calls.empty());  // the views could not be created
    // Once a view can be created the delegate is asked to show it; until then the calls end
    // without a callback.
    clients.gameKit.viewsCreatable = true;
    manager.ShowAchievements();
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"show achievements"});
}

// 9.99 of 10 gives 99 and not 100, so a nearly finished achievement does not count as complete. A
// goal of 0 would divide to infinity, which has no int value, so the result is held at the largest
// int; 0 of 0 gives 0.
TEST(GameCenterManagerPercent, TruncatesAndNeverOverflows) {
    EXPECT_EQ(GameCenterManager::PercentOf(9.99f, 10), 99);
    EXPECT_EQ(GameCenterManager::PercentOf(250, 250), 100);
    EXPECT_EQ(GameCenterManager::PercentOf(1, 0), std::numeric_limits<int>::max());
    EXPECT_EQ(GameCenterManager::PercentOf(0, 0), 0);
}
