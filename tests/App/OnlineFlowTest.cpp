#include <gtest/gtest.h>

#include "App/Achievements.h"
#include "App/DesktopFacebook.h"
#include "Engine/Network/CCHttpClient.h"
#include "Game/Settings/SecureSettings.h"
#include "Game/Progress/CloudController.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Game/Progress/LeaderboardService.h"
#include "Platform/Cloud/CloudKit.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

using testsupport::ScopedFakeClients;

namespace {

Json::Value Parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

}  // namespace

// A login brings the player's id to the leaderboard, which then submits the score it kept,
// and the leaderboard page reads the cloud scoreboard while the session is open.
TEST(OnlineFlow, LoginSubmitsTheKeptScoreAndTheBridgeReadsTheCloudBoard) {
    testsupport::ScopedSecureStore secure;
    ScopedFakeClients clients;
    platform::SqliteCloudStore store(secure.folder().file("online.sqlite"));
    platform::CloudKit::Install(&store.Storage(), &store.ScoreBoard());
    game::CloudController::DestroyInstance();
    game::FacebookUser::Set("", "");
    {
        // An earlier launch left a score that the cloud never confirmed.
        game::SecureSettings::SetInt("leaderboard_last", 640);
        game::SecureSettings::SetInt("leaderboard_submit", 1);
        game::LeaderboardService leaderboard;
        leaderboard.Init();
        store.SeedScore(game::LeaderboardService::kGameName, "2002", 900);

        clients.facebook.answers["me"] = {"", Parse(R"({"id":"1001","username":"ann"})")};
        clients.facebook.answers["me/friends"] = {"", Parse(R"({"data":[]})")};
        game::IFacebook::SetInstance(std::make_unique<app::DesktopFacebook>(clients.facebook));
        game::IFacebook::Instance()->Login();
        for (int i = 0; i < 20; ++i) {
            ScopedFakeClients::PumpFrames();
            store.RunUntilIdle();
        }
        EXPECT_EQ(game::FacebookUser::Id(), "1001");
        EXPECT_EQ(leaderboard.Item(game::LeaderboardBestScore), "640");
        EXPECT_FALSE(leaderboard.CloudPending());
        EXPECT_EQ(leaderboard.Item(game::LeaderboardDisplayName), "ann");
    }
    // The bridge serves the page from the cloud board while the session is open. (The
    // leaderboard singleton is the page's; give it the player too.)
    game::LeaderboardService& shared = game::LeaderboardService::Instance();
    shared.OnUserInfo("1001", "ann");
    store.RunUntilIdle();
    app::Achievements bridge;
    bridge.Init();
    std::vector<game::Score> rows;
    bridge.LoadScores([&](const std::vector<game::Score>& r) { rows = r; }, nullptr);
    store.RunUntilIdle();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (game::Score{"2002", 1, 900, false}));
    // The player's row carries the id, or the name once the player's own document is in the cloud.
    EXPECT_TRUE(rows[1].name == "1001" || rows[1].name == "ann") << rows[1].name;
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_EQ(rows[1].score, 640);
    EXPECT_TRUE(rows[1].own);
    EXPECT_TRUE(clients.gameKit.scoreQueries.empty());  // the game centre was not asked

    engine::CCHttpClient::destroyInstance();  // the pictures' requests go with it
    game::IFacebook::SetInstance(nullptr);
    game::FacebookAvatarDownloader::Install(nullptr);
    game::FacebookListeners::Remove(&shared);
    game::CloudController::DestroyInstance();
    platform::CloudKit::Install(nullptr, nullptr);
    game::FacebookUser::Set("", "");
    game::FacebookFriends::Map().clear();
}
