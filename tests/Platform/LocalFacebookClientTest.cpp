/*
 * Drives LocalFacebookClient through login, graph requests and logout against an account file and
 * a session file in a temporary folder. The fixture installs a manual clock and a switchable
 * online flag, so expiry and a lost connection can be staged without waiting. Replies travel
 * through the shared MainThreadDispatcher, so a test starts a call, pumps the dispatcher and only
 * then looks at what the callback stored. A second client on the same folder plays the part of a
 * restarted program, with the session file carrying the token across.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/LocalFacebookClient.h"
#include "Support/FakeServiceClients.h"
#include "Support/TempDir.h"

using platform::LocalFacebookClient;

namespace {

const char* const kAccount =
    R"({"id":"1001","username":"ann","app_id":"123456789012345",
        "friends":[{"id":"2002","username":"bob"},{"id":"3003"}],"liked_pages":["77"]})";

struct FacebookFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::ManualClock clock{10000};
    bool online = true;
    // The dispatcher is one instance for the whole process, and a reply left in it by another test
    // would write to locals that are gone, so it is emptied on both sides of a test.
    FacebookFixture() {
        platform::MainThreadDispatcher::Instance().Clear();
        platform::SetClock(&clock);
    }
    ~FacebookFixture() override {
        platform::MainThreadDispatcher::Instance().Clear();
        // The global clock points at a member of this fixture, so it is put back here, before the
        // members are destroyed.
        platform::SetClock(nullptr);
    }
    std::unique_ptr<LocalFacebookClient> Make() {
        // The lambda reads the flag when the client asks, so a test can go offline under a client
        // that already exists.
        return std::make_unique<LocalFacebookClient>(dir.file("facebook_account.json"),
                                                     dir.file("facebook_session.json"), [this] { return online; });
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // client reads it.
    void WriteAccount(const std::string& text) { std::ofstream(dir.file("facebook_account.json")) << text; }
    static int Open(LocalFacebookClient& fb, bool ui = true) {
        int state = -1;
        fb.OpenSession({"user_likes", "read_friendlists"}, ui, [&](int s) { state = s; });
        // Still -1 here means the callback did not run inside OpenSession; it captures a local by
        // reference, so the pump has to come before the return.
        EXPECT_EQ(state, -1);
        platform::MainThreadDispatcher::Instance().RunUntilIdle();
        return state;
    }
    static std::pair<std::string, Json::Value> Graph(LocalFacebookClient& fb, const std::string& path) {
        // The error starts non-empty, so a reply that never comes cannot pass for a success.
        std::pair<std::string, Json::Value> answer{"unanswered", {}};
        fb.RequestGraph(path, [&](const std::string& e, const Json::Value& r) { answer = {e, r}; });
        platform::MainThreadDispatcher::Instance().RunUntilIdle();
        return answer;
    }
};

}  // namespace

TEST_F(FacebookFixture, WithoutAnAccountLoginFailsAndNothingIsAnswered) {
    auto fb = Make();
    EXPECT_EQ(fb->SessionState(), platform::kFacebookStateNone);
    EXPECT_EQ(Open(*fb), platform::kFacebookStateClosedLoginFailed);
    EXPECT_EQ(fb->AccessToken(), "");
    EXPECT_NE(Graph(*fb, "me").first, "");
}

TEST_F(FacebookFixture, OpensAConfiguredAccountAndAnswersFromIt) {
    WriteAccount(kAccount);
    auto fb = Make();
    ASSERT_EQ(Open(*fb), platform::kFacebookStateOpen);
    EXPECT_EQ(fb->AccessToken().size(), 32u);
    // Sixty days in seconds after the clock's 10000: 5184000 + 10000 = 5194000.
    EXPECT_EQ(fb->ExpirationDate(), 10000 + 60 * 24 * 3600);
    EXPECT_EQ(fb->AppId(), "123456789012345");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("facebook_session.json").c_str(), &st), 0);
    // The mask drops the file type bits; the session file holds the token, so only its owner may
    // read or write it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    auto me = Graph(*fb, "me");
    EXPECT_EQ(me.first, "");
    EXPECT_EQ(me.second["id"].asString(), "1001");
    EXPECT_EQ(me.second["username"].asString(), "ann");
    auto friends = Graph(*fb, "me/friends");
    ASSERT_EQ(friends.second["data"].size(), 2u);
    // The account gives friend 3003 no username, and the answer leaves the key out.
    EXPECT_FALSE(friends.second["data"][1].isMember("username"));
    // The target filters the liked pages: 77 is in the account and gives one row, 78 is not and
    // gives none.
    EXPECT_EQ(Graph(*fb, "me/likes?fields=id&target_id=77").second["data"].size(), 1u);
    EXPECT_EQ(Graph(*fb, "me/likes?fields=id&target_id=78").second["data"].size(), 0u);
    EXPECT_NE(Graph(*fb, "me/photos").first, "");
    online = false;
    EXPECT_NE(Graph(*fb, "me").first, "");
}

TEST_F(FacebookFixture, CachedTokenResumesAndLogoutForgetsIt) {
    WriteAccount(kAccount);
    std::string token;
    {
        auto fb = Make();
        ASSERT_EQ(Open(*fb), platform::kFacebookStateOpen);
        token = fb->AccessToken();
    }
    auto fb = Make();
    EXPECT_EQ(fb->SessionState(), platform::kFacebookStateCreatedTokenLoaded);
    int state = -1;
    fb->OpenSession({"user_likes"}, false, [&](int s) { state = s; });
    EXPECT_EQ(fb->SessionState(), platform::kFacebookStateOpen);  // open at once
    EXPECT_EQ(state, -1);                                         // told later
    platform::MainThreadDispatcher::Instance().RunUntilIdle();
    EXPECT_EQ(state, platform::kFacebookStateOpen);
    // Resuming hands back the token of the first client, which is gone by now, so it can only have
    // come from the file.
    EXPECT_EQ(fb->AccessToken(), token);
    fb->CloseAndClearToken();
    EXPECT_EQ(fb->SessionState(), platform::kFacebookStateClosed);
    EXPECT_FALSE(std::ifstream(dir.file("facebook_session.json")).good());
    EXPECT_EQ(Make()->SessionState(), platform::kFacebookStateNone);
    // Without the login screen there is no way in.
    EXPECT_EQ(Open(*Make(), false), platform::kFacebookStateClosedLoginFailed);
}

TEST_F(FacebookFixture, OfflineLoginFailsAndAnExpiredTokenIsNotResumed) {
    WriteAccount(kAccount);
    online = false;
    EXPECT_EQ(Open(*Make()), platform::kFacebookStateClosedLoginFailed);
    online = true;
    ASSERT_EQ(Open(*Make()), platform::kFacebookStateOpen);
    // One day past the sixty the token lives: the clock now reads 5280400, the token ended at
    // 5194000.
    clock.Advance(61 * 24 * 3600);
    EXPECT_EQ(Make()->SessionState(), platform::kFacebookStateNone);
}

TEST_F(FacebookFixture, AccountFilesWithUnsafeIdsAreIgnored) {
    const char* const bad[] = {
        R"({"id":"../1"})",
        R"({"id":"12a"})",
        R"({"id":12})",
        R"({"id":"1","friends":[{"id":"../../x"}]})",
        R"({"id":"1","liked_pages":["7/8"]})",
        R"({"id":"1","username":5})",
        "[]",
        "not json",
    };
    // Ids have to be JSON strings of digits, so the number 12 is refused like "12a", and one bad
    // friend or page id refuses the whole account.
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(platform::ParseLocalFacebookAccount(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // Nesting deeper than the JSON reader allows makes it throw: refused like any bad file.
    std::string error;
    EXPECT_FALSE(platform::ParseLocalFacebookAccount(std::string(2000, '['), &error));
    EXPECT_FALSE(error.empty());
    WriteAccount(R"({"id":"../1"})");
    auto fb = Make();
    EXPECT_FALSE(fb->AccountError().empty());
    EXPECT_EQ(Open(*fb), platform::kFacebookStateClosedLoginFailed);
}
