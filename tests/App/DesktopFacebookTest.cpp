/*
 * Drives the desktop Facebook service against scripted clients: login, profile and friends,
 * resuming a session, the like flow and the picture downloader. A test scripts the answers, calls
 * the service, then lets ScopedFakeClients::RunUntilIdle deliver what is waiting, and finally
 * compares the listener's record and the game's Facebook state. That state is shared by the whole
 * process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "App/DesktopFacebook.h"
#include "Engine/Network/CCHttpClient.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Game/Settings/WritableFolder.h"
#include "Support/TempDir.h"
#include "Support/FakePlatformService.h"
#include "Support/FakeServiceClients.h"

using app::DesktopFacebook;
using testsupport::ScopedFakeClients;

namespace {

// The reader's success flag is not passed on, so the text has to be valid JSON for a scripted
// answer to mean anything.
Json::Value Parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// Writes each event down as one string, so a test can compare kind, values and order in a single
// check. It is registered from construction to destruction, and events from before it was created
// are missing from the record.
struct Listener : game::IFacebookListener {
    std::vector<std::string> calls;
    Listener() { game::FacebookListeners::Add(this); }
    ~Listener() { game::FacebookListeners::Remove(this); }
    void OnSessionStateChanged(bool opened, bool failed) override {
        // For example, opened false with failed true gives "session:closed:failed".
        calls.push_back(std::string("session:") + (opened ? "open" : "closed") + (failed ? ":failed" : ""));
    }
    void OnActionState(int s) override { calls.push_back("action:" + std::to_string(s)); }
    void OnLikeFlowResult(const std::string& page, int liked, bool error) override {
        calls.push_back("like:" + page + ":" + std::to_string(liked) + (error ? ":error" : ""));
    }
    void OnUserInfo(const std::string& id, const std::string& name) override { calls.push_back("user:" + id + ":" + name); }
};

// The reset runs in the destructor's body too, while the fake clients still exist, since members
// are destroyed only after it.
struct FacebookFixture : ::testing::Test {
    ScopedFakeClients clients;
    testsupport::ScopedPlatformService platformService;
    FacebookFixture() { Reset(); }
    ~FacebookFixture() override { Reset(); }
    static void Reset() {
        game::FacebookUser::Set("", "");
        game::FacebookFriends::Map().clear();
        game::FacebookLoginPending() = false;
        game::FacebookProfileFailed() = false;
        engine::CCHttpClient::destroyInstance();
        game::FacebookAvatarDownloader::Install(nullptr);  // no picture request outlives a test
    }
    // The first part of an answer is the error text, empty on success. The second friend has no
    // username on purpose, to show what is stored then.
    void ScriptProfile() {
        clients.facebook.answers["me"] = {"", Parse(R"({"id":"1001","username":"ann"})")};
        clients.facebook.answers["me/friends"] = {
            "", Parse(R"({"data":[{"id":"2002","username":"bob"},{"id":"3003"}]})")};
    }
};

}  // namespace

TEST_F(FacebookFixture, LoginOpensTheSessionThenAnnouncesTheProfileAndFriends) {
    ScriptProfile();
    DesktopFacebook facebook(clients.facebook);
    Listener listener;
    game::FacebookLoginPending() = true;  // as the main menu does
    facebook.Login();
    // Login itself tells nobody anything; the outcome arrives only once the waiting work is run.
    EXPECT_TRUE(listener.calls.empty());
    ScopedFakeClients::RunUntilIdle();
    ASSERT_EQ(clients.facebook.opens.size(), 1u);
    EXPECT_EQ(clients.facebook.opens[0].permissions, (std::vector<std::string>{"user_likes", "read_friendlists"}));
    EXPECT_TRUE(clients.facebook.opens[0].allowUi);
    // The session is announced before the user, and the friends bring no event of their own.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"session:open", "user:1001:ann"}));
    EXPECT_EQ(game::FacebookUser::Id(), "1001");
    // The user is entered in the map beside the friends, and a friend without a username gets an
    // empty name, so two scripted friends make three entries.
    game::FriendsMap expected = {{"1001", "ann"}, {"2002", "bob"}, {"3003", ""}};
    EXPECT_EQ(game::FacebookFriends::Map(), expected);
    EXPECT_FALSE(game::FacebookLoginPending());
    EXPECT_FALSE(game::FacebookProfileFailed());

    facebook.Logout();  // keeps what it learnt
    EXPECT_FALSE(facebook.IsOpen());
    EXPECT_EQ(game::FacebookUser::Id(), "1001");
    EXPECT_EQ(game::FacebookFriends::Map().size(), 3u);
}

TEST_F(FacebookFixture, FailedOrCancelledLoginStopsTheWaitWithoutAProfile) {
    for (int state : {platform::kFacebookStateClosedLoginFailed, platform::kFacebookStateClosed}) {
        // Fresh clients for each pass, so the request list checked below can't hold anything from
        // the pass before.
        ScopedFakeClients local;
        DesktopFacebook facebook(local.facebook);
        Listener listener;
        local.facebook.openResult = state;
        game::FacebookLoginPending() = true;
        facebook.Login();
        ScopedFakeClients::RunUntilIdle();
        EXPECT_FALSE(game::FacebookLoginPending());
        // A login that fails is not a failed profile: no profile was asked for, so this flag stays
        // down while the wait still ends.
        EXPECT_FALSE(game::FacebookProfileFailed());
        EXPECT_TRUE(local.facebook.requests.empty());
        EXPECT_EQ(listener.calls.size(), 1u);
        EXPECT_EQ(listener.calls[0], state == platform::kFacebookStateClosed ? "session:closed" : "session:closed:failed");
    }
}

TEST_F(FacebookFixture, ProfileResultsEdgeCases) {
    DesktopFacebook facebook(clients.facebook);
    Listener listener;
    // The session is set open directly, so the profile requests below run without a login and its
    // events.
    clients.facebook.state = platform::kFacebookStateOpen;

    // An error: only the flags change.
    clients.facebook.answers["me"] = {"offline", Json::Value()};
    game::FacebookLoginPending() = true;
    facebook.RequestMe(true);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_TRUE(game::FacebookProfileFailed());
    EXPECT_FALSE(game::FacebookLoginPending());
    EXPECT_TRUE(game::FacebookFriends::Map().empty());

    // Not announced: friends updated, nobody told.
    ScriptProfile();
    clients.facebook.answers["me/friends"] = {"failed", Json::Value()};  // ignored
    facebook.RequestMe(false);
    ScopedFakeClients::RunUntilIdle();
    // The successful profile also clears the failure flag left by the error above.
    EXPECT_FALSE(game::FacebookProfileFailed());
    EXPECT_EQ(game::FacebookUser::Id(), "");
    // The user's own entry comes from the profile answer, so it is there although the friends
    // request failed.
    EXPECT_EQ(game::FacebookFriends::Map(), (game::FriendsMap{{"1001", "ann"}}));
    EXPECT_TRUE(listener.calls.empty());

    // Announced with an empty id: stored, nobody told.
    clients.facebook.answers["me"] = {"", Parse(R"({"username":"x"})")};
    facebook.RequestMe(true);
    ScopedFakeClients::RunUntilIdle();
    // The name is stored even though the answer has no id; the missing id only holds back the
    // announcement.
    EXPECT_EQ(game::FacebookUser::Name(), "x");
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(FacebookFixture, ResumeReopensAKeptSessionWithoutScreens) {
    ScriptProfile();
    DesktopFacebook facebook(clients.facebook);
    facebook.ResumeSession();  // no kept session: nothing
    EXPECT_TRUE(clients.facebook.opens.empty());

    clients.facebook.state = platform::kFacebookStateCreatedTokenLoaded;
    // The session now opens within the call itself, which is why the profile request can be
    // checked before RunUntilIdle.
    clients.facebook.opensAtOnce = true;
    facebook.ResumeSession();
    ASSERT_EQ(clients.facebook.opens.size(), 1u);
    // Unlike Login, which allows the login screens, resuming must not bring any up.
    EXPECT_FALSE(clients.facebook.opens[0].allowUi);
    EXPECT_EQ(clients.facebook.requests, std::vector<std::string>{"me"});  // asked right away
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(game::FacebookUser::Id(), "1001");
}

// Follows the action state through the flow: 1 when a like is started, 2 once the page has been
// opened, 3 while the like is checked again on return, and 0 at the end. State 4 belongs to a
// required login. The parts share one service and one fake client, so each starts from what the
// previous one left.
TEST_F(FacebookFixture, LikeFlow) {
    DesktopFacebook facebook(clients.facebook);
    Listener listener;
    // Scripted answers are found by the request's text, so this has to match what the service
    // sends for page 77. An empty "data" list means not liked, an entry means liked.
    const std::string likes = "me/likes?fields=id&target_id=77";

    // Closed session: state 1 and a login; the check does not start by itself.
    clients.facebook.openResult = platform::kFacebookStateClosedLoginFailed;
    facebook.LikePage("https://example.org/page", "77");
    ScopedFakeClients::RunUntilIdle();
    // The failed login leaves the state at 1, and no page is opened.
    EXPECT_EQ(facebook.ActionState(), 1);
    EXPECT_EQ(clients.facebook.opens.size(), 1u);

    // Open and not liked: the page opens (the app link cannot), state 2.
    clients.facebook.state = platform::kFacebookStateOpen;
    clients.facebook.answers[likes] = {"", Parse(R"({"data":[]})")};
    listener.calls.clear();
    facebook.LikePage("https://example.org/page", "77");
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(platformService->openedUrls, std::vector<std::string>{"https://example.org/page"});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"action:1", "action:2"}));

    // Back in the foreground: checked again; liked now ends the flow.
    clients.facebook.answers[likes] = {"", Parse(R"({"data":[{"id":"77"}]})")};
    facebook.OnWillEnterForeground();
    ScopedFakeClients::RunUntilIdle();
    // The record was not cleared, so the first two entries are those of the start. The result is
    // reported before the state returns to 0.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"action:1", "action:2", "action:3", "like:77:1", "action:0"}));
    size_t requests = clients.facebook.requests.size();
    facebook.OnWillEnterForeground();  // state 0: nothing
    EXPECT_EQ(clients.facebook.requests.size(), requests);

    // Already liked at the first check; an app that can open the link gets it.
    listener.calls.clear();
    facebook.LikePage("https://example.org/page", "77");
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"action:1", "like:77:1", "action:0"}));
    clients.facebook.canOpenApp = true;
    // A check that ends in an error is treated like "not liked": the page is still opened and the
    // state goes to 2.
    clients.facebook.answers[likes] = {"network", Json::Value()};
    facebook.LikePage("https://example.org/page", "77");
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(platformService->openedUrls.back(), "fb://profile/77");
    EXPECT_EQ(facebook.ActionState(), 2);

    // Required login with an open session: state 4 and nothing more.
    listener.calls.clear();
    // The fake keeps its earlier opens, so the count is compared with this one to show that no new
    // login started.
    size_t opens = clients.facebook.opens.size();
    facebook.RequireLogin("https://example.org/login");
    EXPECT_EQ(facebook.ActionState(), 4);
    EXPECT_EQ(clients.facebook.opens.size(), opens);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"action:4"});
}

// Refresh returns true only in the last case, with an open session and a known user id. With the
// id missing it returns false but asks for the profile, so a later call can succeed.
TEST_F(FacebookFixture, RefreshAsksForTheMissingIdOnlyWhileOpen) {
    game::IFacebook::SetInstance(std::make_unique<DesktopFacebook>(clients.facebook));
    EXPECT_FALSE(game::FacebookFriends::Refresh(false));  // closed
    EXPECT_TRUE(clients.facebook.requests.empty());
    clients.facebook.state = platform::kFacebookStateOpen;
    EXPECT_FALSE(game::FacebookFriends::Refresh(false));
    EXPECT_EQ(clients.facebook.requests, std::vector<std::string>{"me"});
    game::FacebookUser::Set("1001", "ann");
    EXPECT_TRUE(game::FacebookFriends::Refresh(false));
    // The fixture's reset doesn't remove the installed service, which works on this test's
    // clients, so it has to go before they do.
    game::IFacebook::SetInstance(nullptr);
}

TEST_F(FacebookFixture, InstallingTheServiceBringsANewPictureDownloaderThatFriendsFeed) {
    testsupport::TempDir folder;
    game::SetWritableFolder(folder.str());
    game::IFacebook::SetInstance(std::make_unique<DesktopFacebook>(clients.facebook));
    // Nothing here installs a downloader directly: setting the service does it, and setting
    // another one replaces it.
    game::FacebookAvatarDownloader* first = game::FacebookAvatarDownloader::Instance();
    ASSERT_NE(first, nullptr);
    game::IFacebook::SetInstance(std::make_unique<DesktopFacebook>(clients.facebook));
    EXPECT_NE(game::FacebookAvatarDownloader::Instance(), first);
    // Picture requests get this reply in place of the network.
    engine::CCHttpClient::getInstance()->setTransportForTesting([](const engine::CCHttpRequest&) {
        engine::CCHttpClient::TestReply reply;
        reply.status = 404;  // nothing is written for a failed download
        return reply;
    });
    game::FacebookFriends::AddFriend("2002", "bob");
    game::FacebookFriends::AddFriend("../etc", "mallory");  // kept as a friend, never fetched
    // Read without running the waiting work first, so the accepted friend is still queued; the
    // other id never enters the queue but stays in the map.
    EXPECT_EQ(game::FacebookAvatarDownloader::Instance()->Queue(), std::vector<std::string>{"2002"});
    EXPECT_EQ(game::FacebookFriends::Map().count("../etc"), 1u);
    // Drops the client together with its test transport, so later users of the shared client don't
    // get the 404 reply.
    engine::CCHttpClient::destroyInstance();
    game::IFacebook::SetInstance(nullptr);
    game::FacebookAvatarDownloader::Install(nullptr);
    // The folder belongs to this test alone, so the process-wide setting must stop naming it.
    game::SetWritableFolder("");
}
