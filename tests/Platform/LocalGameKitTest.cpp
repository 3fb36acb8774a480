/*
 * Exercises LocalGameKit, a game centre kept in a local SQLite file: signing in, reporting and
 * loading achievements and scores, and surviving restarts and damaged files. Requests are made on
 * the test's thread and answered through the shared MainThreadDispatcher, so results are read only
 * after a pump. Scores and achievements can be reported only once the reply to Authenticate has
 * run, which is why nearly every test signs in first. Closing one kit and opening another on the
 * same path shows what really reached the file.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/LocalGameKit.h"
#include "Support/FakeServiceClients.h"
#include "Support/TempDir.h"

using platform::GkAchievement;
using platform::GkScore;
using platform::LocalGameKit;

namespace {

const char* const kBoard = "com.tandrell.quillmoor.leaderboard.survival";

struct GameKitFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::ManualClock clock{5000};
    GameKitFixture() {
        platform::MainThreadDispatcher::Instance().Clear();
        platform::SetClock(&clock);
    }
    ~GameKitFixture() override {
        // Replies still queued hold references to the finished test's locals and must not run in
        // the next test.
        platform::MainThreadDispatcher::Instance().Clear();
        platform::SetClock(nullptr);
    }
    static void Pump() { platform::MainThreadDispatcher::Instance().RunUntilIdle(); }
    // Returns the error of the sign-in, empty on success; "unanswered" comes back if the pump
    // brought no reply, so callers comparing with an empty string notice that too.
    std::string Authenticate(LocalGameKit& kit) {
        std::string result = "unanswered";
        kit.Authenticate([&](const std::string& e) { result = e; });
        EXPECT_EQ(result, "unanswered");  // never inside the call
        Pump();
        return result;
    }
};

}  // namespace

TEST_F(GameKitFixture, UnavailableNeverAuthenticates) {
    LocalGameKit kit(dir.file("online.sqlite"), /*available=*/false, "Ann");
    EXPECT_NE(Authenticate(kit), "");
    EXPECT_FALSE(kit.IsLocalPlayerAuthenticated());
    std::string error;
    // A refused report still answers through its callback, with a non-empty error.
    kit.ReportScore(kBoard, 10, [&](const std::string& e) { error = e; });
    Pump();
    EXPECT_NE(error, "");
}

TEST_F(GameKitFixture, KeepsTheHigherPercentAndTheBestScoreAcrossRestarts) {
    {
        LocalGameKit kit(dir.file("online.sqlite"), true, "Ann");
        ASSERT_EQ(Authenticate(kit), "");
        EXPECT_EQ(kit.LocalPlayerId(), LocalGameKit::kLocalPlayerId);
        std::vector<std::string> errors;
        auto note = [&](const std::string& e) { errors.push_back(e); };
        kit.ReportAchievement({"a.tier1", 50.0}, note);
        // A lower percent after a higher one is no error: the stored 50 stays and the callback
        // gets an empty string.
        kit.ReportAchievement({"a.tier1", 20.0}, note);
        kit.ReportAchievement({"b.tier1", 100.0}, note);
        kit.ReportScore(kBoard, 300, note);
        // The same holds for scores: 200 after 300 succeeds and leaves 300 on the board.
        kit.ReportScore(kBoard, 200, note);
        Pump();
        // Five reports give five replies, each without an error; a missing reply would make the
        // list shorter.
        EXPECT_EQ(errors, std::vector<std::string>(5, ""));
    }
    // The first kit is destroyed at the end of the block above, so what this one loads comes from
    // the file.
    LocalGameKit kit(dir.file("online.sqlite"), true, "Ann");
    ASSERT_EQ(Authenticate(kit), "");
    // An empty optional means no reply or a failed one, which keeps both apart from a successful
    // but empty list.
    std::optional<std::vector<GkAchievement>> loaded;
    kit.LoadAchievements([&](const auto& list, const std::string&) { loaded = list; });
    // Rivals are placed around the player's 300, at 400 and 100, so his row has to come out in the
    // middle with rank 2.
    ASSERT_TRUE(kit.SeedPlayer("G:bob", "Bob", kBoard, 400));
    ASSERT_TRUE(kit.SeedPlayer("G:cat", "Cat", kBoard, 100));
    std::optional<std::vector<GkScore>> scores;
    kit.LoadScores(kBoard, 0, 2, 1, 20, [&](const auto& rows, const std::string&) { scores = rows; });
    std::optional<std::vector<platform::GkPlayer>> players;
    // Three ids are asked for and two players come back, since G:nobody is not in the store.
    kit.LoadPlayers({"G:cat", "G:nobody", "G:local"}, [&](const auto& p, const std::string&) { players = p; });
    Pump();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].identifier, "a.tier1");
    EXPECT_DOUBLE_EQ((*loaded)[0].percentComplete, 50.0);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 3u);
    EXPECT_EQ((*scores)[0].playerId, "G:bob");
    EXPECT_EQ((*scores)[1].playerId, "G:local");
    EXPECT_EQ((*scores)[1].value, 300);
    EXPECT_EQ((*scores)[1].rank, 2);
    EXPECT_EQ((*scores)[2].rank, 3);
    ASSERT_TRUE(players);
    ASSERT_EQ(players->size(), 2u);  // unknown players are not invented
    EXPECT_EQ((*players)[0].displayName, "Cat");
    EXPECT_EQ((*players)[1].displayName, "Ann");

    std::string resetError = "unanswered";
    kit.ResetAchievements([&](const std::string& e) { resetError = e; });
    // Queued behind the reset without a pump between them, the load already sees the emptied list.
    kit.LoadAchievements([&](const auto& list, const std::string&) { loaded = list; });
    Pump();
    EXPECT_EQ(resetError, "");
    EXPECT_TRUE(loaded && loaded->empty());
}

TEST_F(GameKitFixture, RanksWindowAndEmptyBoard) {
    LocalGameKit kit(dir.file("online.sqlite"), true, "Ann");
    ASSERT_EQ(Authenticate(kit), "");
    std::optional<std::vector<GkScore>> scores;
    kit.LoadScores(kBoard, 0, 2, 1, 20, [&](const auto& rows, const std::string&) { scores = rows; });
    Pump();
    ASSERT_TRUE(scores);
    // A board without scores is a success with no rows, not an error.
    EXPECT_TRUE(scores->empty());
    // The values run from 1000 down to 976, all different, so the ranks are clear; the request for
    // ranks 1 to 20 cuts off the last five players.
    for (int i = 0; i < 25; ++i) kit.SeedPlayer("G:p" + std::to_string(i), "P", kBoard, 1000 - i);
    kit.LoadScores(kBoard, 0, 2, 1, 20, [&](const auto& rows, const std::string&) { scores = rows; });
    Pump();
    ASSERT_EQ(scores->size(), 20u);
    EXPECT_EQ(scores->back().rank, 20);
}

TEST_F(GameKitFixture, UnreadableStoreFailsEveryCall) {
    // SQLite creates a missing database file but not a missing folder, so this store cannot be
    // opened.
    LocalGameKit kit(dir.file("missing-folder/online.sqlite"), true, "Ann");
    EXPECT_NE(Authenticate(kit), "");
    EXPECT_FALSE(kit.IsLocalPlayerAuthenticated());
}

// A store that is not a database, or whose pages are damaged, is reported once, kept aside byte for
// byte and replaced by a new one, so the player's achievements can be kept from then on.
TEST_F(GameKitFixture, ADamagedStoreIsKeptAsideOnceAndANewOneStarts) {
    const std::string garbage(4096, 'x');
    // Two kinds of damage: the first has no SQLite header at all, the second starts with the
    // correct 16 bytes (15 characters and the closing zero) and is wrong only after them, so a
    // check of the header text alone would let it through.
    for (const std::string& content : {garbage, std::string("SQLite format 3") + '\0' + garbage}) {
        // A folder for each case, so the second does not find the first one's ".damaged" file.
        testsupport::TempDir folder;
        const std::string path = folder.file("game_center.sqlite");
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        // The capture starts before the kit exists, so it holds whatever opening the store prints;
        // the inner block destroys the kit before the text is collected.
        testing::internal::CaptureStderr();
        {
            LocalGameKit kit(path, true, "Ann");
            ASSERT_EQ(Authenticate(kit), "");
            std::string error = "unanswered";
            kit.ReportScore(kBoard, 300, [&](const std::string& e) { error = e; });
            Pump();
            EXPECT_EQ(error, "");
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Game centre: " + path + " cannot be read"), std::string::npos) << said;
        EXPECT_NE(said.find("kept as " + path + ".damaged"), std::string::npos) << said;
        std::string kept;
        ASSERT_TRUE(engine::ReadWholeFile(path + ".damaged", kept));
        EXPECT_EQ(kept, content);

        testing::internal::CaptureStderr();
        // The path now holds the replacement store, so opening it again has nothing to report.
        LocalGameKit again(path, true, "Ann");
        EXPECT_EQ(Authenticate(again), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// The store works on a thread of its own; its replies still come in the order of the requests,
// each at a later frame, and a pump waits for the ones still working.
TEST_F(GameKitFixture, RepliesComeInTheOrderOfTheRequests) {
    LocalGameKit kit(dir.file("game_center.sqlite"), true, "Ann");
    std::vector<std::string> heard;
    // The error is appended to the word, so any failure changes the text and breaks the comparison
    // below.
    kit.Authenticate([&](const std::string& e) { heard.push_back("authenticated" + e); });
    kit.ReportScore(kBoard, 10, [&](const std::string& e) { heard.push_back(e.empty() ? "early score" : "refused"); });
    EXPECT_TRUE(heard.empty());
    // Both requests count as pending from the moment they are made, whether or not the store has
    // finished them.
    EXPECT_EQ(platform::MainThreadDispatcher::Instance().Pending(), 2u);
    Pump();
    // The score was asked for before the reply made the player known.
    EXPECT_EQ(heard, (std::vector<std::string>{"authenticated", "refused"}));
    heard.clear();
    kit.ReportScore(kBoard, 20, [&](const std::string& e) { heard.push_back("score" + e); });
    kit.LoadScores(kBoard, 0, 2, 1, 20, [&](const auto& rows, const std::string&) {
        // 99 stands for a reply without a list, which a size of 0 could not be told from.
        heard.push_back("scores " + std::to_string(rows ? rows->size() : 99));
    });
    kit.ReportAchievement({"a.tier1", 100.0}, [&](const std::string& e) { heard.push_back("achievement" + e); });
    kit.LoadAchievements([&](const auto& list, const std::string&) {
        heard.push_back("achievements " + std::to_string(list ? list->size() : 99));
    });
    Pump();
    // Each load counts 1 because it sees the report queued just before it.
    EXPECT_EQ(heard, (std::vector<std::string>{"score", "scores 1", "achievement", "achievements 1"}));
    EXPECT_EQ(platform::MainThreadDispatcher::Instance().Pending(), 0u);
}

// What was reported is in the store when the kit goes, though its replies never ran: the next kit
// on the file finds it.
TEST_F(GameKitFixture, ReportsMadeBeforeTheKitGoesAreStored) {
    const std::string path = dir.file("game_center.sqlite");
    {
        LocalGameKit kit(path, true, "Ann");
        ASSERT_EQ(Authenticate(kit), "");
        // A report may come without a callback and is stored all the same.
        kit.ReportAchievement({"a.tier1", 100.0}, nullptr);
        kit.ReportScore(kBoard, 700, nullptr);
    }
    // Drops the replies still queued, after the kit has gone, so the stored data cannot depend on
    // any of them having run.
    platform::MainThreadDispatcher::Instance().Clear();
    LocalGameKit kit(path, true, "Ann");
    ASSERT_EQ(Authenticate(kit), "");
    std::optional<std::vector<GkAchievement>> loaded;
    std::optional<std::vector<GkScore>> scores;
    kit.LoadAchievements([&](const auto& list, const std::string&) { loaded = list; });
    kit.LoadScores(kBoard, 0, 2, 1, 20, [&](const auto& rows, const std::string&) { scores = rows; });
    Pump();
    // Both optionals have to be filled before they are dereferenced; the assertion ends the test
    // otherwise.
    ASSERT_TRUE(loaded && scores);
    ASSERT_EQ(loaded->size(), 1u);
    EXPECT_EQ((*loaded)[0].identifier, "a.tier1");
    ASSERT_EQ(scores->size(), 1u);
    EXPECT_EQ((*scores)[0].value, 700);
}
