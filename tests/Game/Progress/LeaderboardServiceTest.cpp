/*
 * Runs LeaderboardService against a cloud store in a local SQLite file, covering score submission,
 * retries and the rows shown to the player. A submitted score is first noted in the secure store
 * as pending, then queued to the cloud, and the flag falls once a reply confirms it. Replies
 * arrive only when the store is pumped, so a test can look at the state in between. The cloud
 * needs a user id, which SignIn supplies, while Game Center is replaced by a recording fake and
 * has a pending flag of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Progress/CloudController.h"
#include "Game/Progress/LeaderboardService.h"
#include "Game/Settings/SecureSettings.h"
#include "Game/Texts/TextManager.h"
#include "Platform/Cloud/CloudKit.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

using game::LeaderboardService;
using game::Score;
using platform::CloudFault;
using platform::CloudOperation;

namespace {

// Records submissions in order and never confirms one, so the Game Center flag stays up until a
// test calls OnGameCenterScoreSubmitted itself.
struct FakeLeaderboards : game::ILeaderboards {
    std::vector<std::pair<std::string, int>> submitted;
    void SubmitScore(const std::string& board, int score, bool retry) override {
        EXPECT_TRUE(retry);
        submitted.emplace_back(board, score);
    }
    void LoadScores(game::ScoresCallback, game::ScoresErrorCallback) override {}
    void ShowLeaderboards() override {}
};

struct LeaderboardFixture : ::testing::Test {
    testsupport::ScopedSecureStore secure;
    testsupport::ScopedFakeClients clients;
    // The database lies in the folder owned by secure, so secure has to stay declared above: it is
    // built first and destroyed last.
    platform::SqliteCloudStore store{secure.folder().file("online.sqlite")};
    std::unique_ptr<LeaderboardService> service;

    LeaderboardFixture() {
        // CloudKit must point at this store before Restart builds the service and calls Init.
        platform::CloudKit::Install(&store.Storage(), &store.ScoreBoard());
        game::GameServices::Set(nullptr, nullptr);
        game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
        Restart();
    }
    ~LeaderboardFixture() override {
        // The service goes first, while the controller and the store still exist. The global
        // pointers are cleared last, because the store and a test's local fake do not outlive the
        // test.
        service.reset();
        game::CloudController::DestroyInstance();
        game::GameServices::Set(nullptr, nullptr);
        platform::CloudKit::Install(nullptr, nullptr);
    }
    // A new launch: the service is built again from its files and the secure store.
    void Restart() {
        // Without this reset the old service would live on until the assignment below, outlasting
        // the controller and overlapping with its successor. The store is left alone, so online
        // scores survive a launch as they would on a server.
        service.reset();
        game::CloudController::DestroyInstance();
        service = std::make_unique<LeaderboardService>();
        service->Init();
    }
    void SignIn(const std::string& id = "1001", const std::string& name = "Ann") {
        service->OnUserInfo(id, name);
        Pump();
    }
    void Pump() { store.RunUntilIdle(); }
    // The default of -1 tells a missing entry from a stored 0.
    static int Secure(const char* name) { return game::SecureSettings::GetInt(name, -1); }
    std::vector<platform::ScoreRecord> Top() {
        std::vector<platform::ScoreRecord> rows;
        // Asks the score board directly, bypassing the service. The callback writes to a local
        // variable, so the pump has to come before the return; it also completes whatever else is
        // queued.
        store.ScoreBoard().GetTopNRankers(LeaderboardService::kGameName, 20,
                                          [&](const platform::ScoreBoardReply& r) { rows = r.scores; });
        Pump();
        return rows;
    }
};

}  // namespace

TEST_F(LeaderboardFixture, FirstSubmissionAsksForTheScoresThenSavesANewOne) {
    SignIn();
    service->SubmitScore(500);
    EXPECT_TRUE(service->CloudPending());
    // Flag and score are stored before any reply, so a launch that ends here can still be followed
    // by a retry.
    EXPECT_EQ(Secure("leaderboard_submit"), 1);
    EXPECT_EQ(Secure("leaderboard_last"), 500);
    Pump();  // scores by user: 3010 -> save -> confirmed
    EXPECT_FALSE(service->CloudPending());
    EXPECT_EQ(Secure("leaderboard_submit"), 0);
    EXPECT_EQ(service->Item(game::LeaderboardBestScore), "500");
    EXPECT_FALSE(service->Item(game::LeaderboardScoreId).empty());
    auto top = Top();
    ASSERT_EQ(top.size(), 1u);
    // The online row is keyed by the user id, not by the display name Ann.
    EXPECT_EQ(top[0].userName, "1001");
    EXPECT_DOUBLE_EQ(top[0].value, 500);
}

TEST_F(LeaderboardFixture, OnlyAHigherScoreGoesToTheCloudButGameCentreGetsEveryOne) {
    FakeLeaderboards gameCentre;
    game::GameServices::Set(nullptr, &gameCentre);
    SignIn();
    service->SubmitScore(500);
    Pump();
    std::string id = service->Item(game::LeaderboardScoreId);
    service->SubmitScore(500);  // equal: game centre only
    EXPECT_FALSE(service->CloudPending());
    service->SubmitScore(800);  // higher: edited by id
    Pump();
    // An unchanged id and a single row show that 800 replaced 500 in place rather than being saved
    // beside it.
    EXPECT_EQ(service->Item(game::LeaderboardScoreId), id);
    EXPECT_EQ(service->Item(game::LeaderboardBestScore), "800");
    EXPECT_EQ(Top().size(), 1u);
    // The id's arrival submitted the (empty) best score first, then 500, 500 and 800.
    ASSERT_EQ(gameCentre.submitted.size(), 4u);
    EXPECT_EQ(gameCentre.submitted[0].second, 0);
    EXPECT_EQ(gameCentre.submitted[3], (std::pair<std::string, int>{LeaderboardService::kGameCenterBoard, 800}));
    EXPECT_TRUE(service->GameCenterPending());
    EXPECT_EQ(Secure("leaderboard_submit_gc"), 1);
    service->OnGameCenterScoreSubmitted();
    EXPECT_EQ(Secure("leaderboard_submit_gc"), 0);
    service->RetryGameCenterSubmit();  // nothing pending
    EXPECT_EQ(gameCentre.submitted.size(), 4u);
}

TEST_F(LeaderboardFixture, EditRefusedOrUnknownSavesAgain) {
    // Both codes run on the same service, so its state carries over. Adding 100 to the last score
    // keeps each submission above the best one, without which nothing would go to the cloud.
    for (int code : {platform::cloud_error::kScoreIdUnknown, platform::cloud_error::kScoreEditRefused}) {
        SCOPED_TRACE(code);
        SignIn();
        service->SubmitScore(service->LastScore() + 100);
        Pump();
        std::string firstId = service->Item(game::LeaderboardScoreId);
        ASSERT_FALSE(firstId.empty());
        // The fault hits the edit alone. The service then has to save the score as a new row,
        // which is why the id changes and the submission still ends confirmed.
        store.InjectFault(CloudOperation::EditScore, CloudFault{CloudFault::Kind::AppError, code});
        service->SubmitScore(service->LastScore() + 100);
        Pump();
        EXPECT_NE(service->Item(game::LeaderboardScoreId), firstId);
        EXPECT_FALSE(service->CloudPending());
        EXPECT_EQ(service->Item(game::LeaderboardBestScore), std::to_string(service->LastScore()));
    }
}

TEST_F(LeaderboardFixture, AnUnconfirmedSubmissionIsRetriedUntilConfirmed) {
    SignIn();
    // The query for the user's scores comes before the save, so failing it keeps the score off the
    // board. A timeout and a server error must both leave the submission pending.
    store.InjectFault(CloudOperation::ScoresByUser, CloudFault{CloudFault::Kind::TimeOut});
    service->SubmitScore(700);
    Pump();
    store.InjectFault(CloudOperation::ScoresByUser, CloudFault{CloudFault::Kind::ServerError});
    service->OnUserInfo("1001", "Ann");  // the id arrives again: retried
    Pump();
    EXPECT_TRUE(service->CloudPending());
    EXPECT_TRUE(Top().empty());

    Restart();  // pending flag and score come back from the secure store
    EXPECT_TRUE(service->CloudPending());
    EXPECT_EQ(service->LastScore(), 700);
    // The restored submission waits for the id: it is still pending after Restart and goes out
    // only now.
    SignIn();
    EXPECT_FALSE(service->CloudPending());
    ASSERT_EQ(Top().size(), 1u);
    EXPECT_DOUBLE_EQ(Top()[0].value, 700);

    // Confirmed: a later id arrival submits nothing more.
    size_t before = Top().size();
    SignIn();
    EXPECT_EQ(Top().size(), before);
}

TEST_F(LeaderboardFixture, WithoutAnIdNothingGoesToTheCloud) {
    service->SubmitScore(900);
    Pump();
    // The score is not even marked as pending, since the cloud submission never started.
    EXPECT_FALSE(service->CloudPending());
    EXPECT_TRUE(Top().empty());
}

TEST_F(LeaderboardFixture, NameAndIdAreWrittenOnlyOnce) {
    service->SubmitScore(10);  // a last score, so that the id's arrival needs no character data
    SignIn("1001", "Ann");
    // The same id with another name must not overwrite the stored one.
    SignIn("1001", "Annie");
    EXPECT_EQ(service->Item(game::LeaderboardDisplayName), "Ann");
    EXPECT_EQ(service->Item(game::LeaderboardUserId), "1001");
}

TEST_F(LeaderboardFixture, RowsComeFromTheTopRankersWithTheirStoredNames) {
    store.SeedScore(LeaderboardService::kGameName, "2002", 900);
    store.SeedScore(LeaderboardService::kGameName, "3003", 800);
    store.SeedScore(LeaderboardService::kGameName, "4004", 700);
    const std::string db = game::CloudController::Instance().GetDatabaseName();
    // Entry 2 of the document holds the name. A number in its place, or an array where the object
    // belongs, makes the row fall back to the user id, as for 3003 and 4004 below.
    store.SeedDocument(db, "leaderboard", R"({"facebookId":"2002","leaderboard":{"a":{"2":"Bob"}}})");
    store.SeedDocument(db, "leaderboard", R"({"facebookId":"3003","leaderboard":{"a":{"2":17}}})");
    store.SeedDocument(db, "leaderboard", R"({"facebookId":"4004","leaderboard":[1,2]})");
    // Gives the service a last score before the id arrives, for the reason noted in
    // NameAndIdAreWrittenOnlyOnce.
    service->SubmitScore(1);
    SignIn("1001", "Ann");
    service->SubmitScore(850);
    Pump();

    std::vector<Score> rows;
    std::string error = "none";
    service->RequestScores([&](const std::vector<Score>& r) { rows = r; }, [&](const std::string& e) { error = e; });
    Pump();
    EXPECT_EQ(error, "none");
    // 850 ranks between 900 and 800. The player's own row shows the id here, whereas the row
    // appended in the next test shows Ann.
    const std::vector<Score> expected = {
        {"Bob", 1, 900, false}, {"1001", 2, 850, true}, {"3003", 3, 800, false}, {"4004", 4, 700, false}};
    EXPECT_EQ(rows, expected);
}

TEST_F(LeaderboardFixture, APlayerOutsideTheTopGetsTheirOwnRowAppended) {
    // The seeded scores run from 1000 to 1024, all above the player's 50, so the player ranks
    // 26th. The list holds the top 20 and that one row, 21 in all.
    for (int i = 0; i < 25; ++i) store.SeedScore(LeaderboardService::kGameName, std::to_string(5000 + i), 1000 + i);
    service->SubmitScore(1);
    SignIn("1001", "Ann");
    service->SubmitScore(50);
    Pump();
    std::vector<Score> rows;
    service->RequestScores([&](const std::vector<Score>& r) { rows = r; }, nullptr);
    Pump();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[20], (Score{"Ann", 26, 50, true}));
}

TEST_F(LeaderboardFixture, Errors) {
    SignIn("1001", "Ann");
    std::vector<std::string> errors;
    int deliveries = 0;
    auto onRows = [&](const std::vector<Score>&) { ++deliveries; };
    auto onError = [&](const std::string& e) { errors.push_back(e); };

    store.InjectFault(CloudOperation::TopRankers, CloudFault{CloudFault::Kind::ServerError});
    service->RequestScores(onRows, onError);
    Pump();
    // An empty board with no own score: the ranking fails too, and says so in English.
    service->RequestScores(onRows, onError);
    Pump();
    // The server error gives a text looked up in TextManager, the empty board a fixed one. The
    // order of the two requests is checked as well.
    EXPECT_EQ(errors, (std::vector<std::string>{game::TextManager::Instance().Text(1, 37), "Cannot load leaderboards."}));
    EXPECT_EQ(deliveries, 0);

    // A reply that never had an HTTP answer is ignored.
    store.InjectFault(CloudOperation::TopRankers, CloudFault{CloudFault::Kind::TimeOut});
    service->RequestScores(onRows, onError);
    Pump();
    // After a timeout neither callback runs, so a caller cannot count on hearing back from every
    // request.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(deliveries, 0);
}

// The one service outlives a launch in the process (a relaunch calls Init on it again): it stays
// one listener of the Facebook session, so that a login reaches it once.
TEST_F(LeaderboardFixture, InitAgainKeepsOneListenerOfTheSession) {
    // The fixture has already called Init once, so these are the second and third calls on the
    // same object.
    service->Init();
    service->Init();
    const auto& listeners = game::FacebookListeners::List();
    // The cast gives the pointer to the listener base, whose address can differ from that of the
    // service itself.
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<game::IFacebookListener*>(service.get())), 1);
}
