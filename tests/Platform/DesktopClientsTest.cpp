/*
 * Tests the desktop versions of the platform services: opening addresses, checking for a network,
 * writing analytics, and ad and promotion clients that have nothing to show. The ad and promotion
 * clients answer through the process-wide MainThreadDispatcher, so a listener hears nothing until
 * the test runs a frame. Files live in a temporary directory, and the JSON-lines logs are parsed
 * back line by line.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/JsonLinesAnalytics.h"
#include "Platform/Desktop/LocalAdsClient.h"
#include "Platform/Desktop/NoContentCrossPromotion.h"
#include "Platform/Desktop/SocketReachability.h"
#include "Platform/Desktop/XdgUrlOpener.h"
#include "Support/FakeServiceClients.h"
#include "Support/TempDir.h"

namespace {

// A missing file gives an empty vector, so callers check the size before indexing. JsonCpp's
// stream operator throws on text it cannot parse, so a damaged line fails the test.
std::vector<Json::Value> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<Json::Value> lines;
    std::string line;
    while (std::getline(in, line)) {
        Json::Value v;
        std::istringstream s(line);
        s >> v;
        lines.push_back(v);
    }
    return lines;
}

// The dispatcher is one queue for the whole process. Clearing it at both ends keeps work left by
// one test out of the frames another runs.
struct Frames {
    Frames() { platform::MainThreadDispatcher::Instance().Clear(); }
    ~Frames() { platform::MainThreadDispatcher::Instance().Clear(); }
    void Pump() { platform::MainThreadDispatcher::Instance().RunFrame(); }
};

}  // namespace

TEST(XdgUrlOpener, AcceptsOnlyWebAndMailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/page?a=1", true}, {"http://example.org", true}, {"mailto:team@example.org", true},
        {"fb://profile/123", false},            {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://", false},                    {"https://a b", false},       {"https://a\"b", false},
        {"", false},                            {"-https://x", false},        {"https://x\n", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(platform::IsOpenableUrl(url), ok) << url;
    platform::XdgUrlOpener opener(/*headless=*/true);
    opener.Open("fb://profile/1");
    opener.Open("https://example.org");
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org"});
}

// A desktop without the opener, or an opener that fails, is reported with the address.
TEST(XdgUrlOpener, ReportsAnAddressItCouldNotOpen) {
    struct Reports {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    // The callback holds its own reference to this state, so a report arriving from another thread
    // after the test has returned early still finds it alive.
    auto reports = std::make_shared<Reports>();
    auto report = [reports](const std::string& line) {
        std::lock_guard<std::mutex> lock(reports->mutex);
        reports->lines.push_back(line);
    };
    platform::XdgUrlOpener missing(/*headless=*/false, "/nonexistent/quill-url-opener", report);
    missing.Open("https://example.org/a");
    {
        // There is no wait here: a program that cannot be started must be reported before Open
        // returns.
        std::lock_guard<std::mutex> lock(reports->mutex);
        ASSERT_EQ(reports->lines.size(), 1u);
        EXPECT_NE(reports->lines[0].find("https://example.org/a"), std::string::npos) << reports->lines[0];
    }

    // The standard false command starts normally and then exits with a failure, so this report may
    // come after Open returns. The loop polls up to 500 times at 10 ms, about five seconds, and
    // stops once a second line appears.
    platform::XdgUrlOpener failing(/*headless=*/false, "false", report);
    failing.Open("https://example.org/b");
    for (int i = 0; i < 500; ++i) {
        {
            std::lock_guard<std::mutex> lock(reports->mutex);
            if (reports->lines.size() > 1) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard<std::mutex> lock(reports->mutex);
    ASSERT_EQ(reports->lines.size(), 2u) << "the failing opener was not reported";
    EXPECT_NE(reports->lines[1].find("https://example.org/b"), std::string::npos) << reports->lines[1];

    platform::XdgUrlOpener headless(/*headless=*/true, "/nonexistent/quill-url-opener", report);
    headless.Open("https://example.org/c");
    EXPECT_EQ(reports->lines.size(), 2u) << "a headless run starts nothing and reports nothing";
}

TEST(SocketReachability, AnswersAtOnceFromHowTheConnectionStarted) {
    int server = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialising leaves the port at 0, which asks the system for a free one; getsockname
    // below reads back the port chosen.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Listening is enough for a TCP connection to complete, because the kernel queues it; no
    // accept call is needed.
    ASSERT_EQ(::listen(server, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);

    bool online = true;
    // The predicate captures online by reference, so changing the variable changes the next answer
    // of the same object while the server still listens.
    platform::SocketReachability check("127.0.0.1", port, [&] { return online; });
    EXPECT_TRUE(check.IsReachable());
    online = false;
    EXPECT_FALSE(check.IsReachable());
    EXPECT_FALSE(platform::SocketReachability("not-an-address", port).IsReachable());
    EXPECT_FALSE(platform::SocketReachability("127.0.0.1", 0).IsReachable());
    ::close(server);
}

TEST(JsonLinesAnalytics, AppendsOneLinePerCallAndNeverTheKey) {
    testsupport::TempDir dir;
    platform::ManualClock clock(1000);
    // This installs a global pointer to a local, so it is reset before the first ASSERT, whose
    // early return would leave the pointer dangling.
    platform::SetClock(&clock);
    platform::JsonLinesAnalytics analytics(dir.file("analytics.jsonl"));
    analytics.StartSession("SECRETKEY00000000000", true, true);
    analytics.LogEvent("SESSION_START", {{"CRYSTAL_BALANCE", "500"}});
    analytics.LogError("Exception", "boom", "std::runtime_error");
    platform::SetClock(nullptr);

    auto lines = ReadLines(dir.file("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"].asString(), "session_start");
    EXPECT_EQ(lines[1]["ts"].asInt64(), 1000);
    EXPECT_EQ(lines[1]["client"].asString(), "analytics");
    EXPECT_EQ(lines[1]["name"].asString(), "SESSION_START");
    EXPECT_EQ(lines[1]["params"]["CRYSTAL_BALANCE"].asString(), "500");
    EXPECT_EQ(lines[2]["message"].asString(), "boom");
    std::string all;
    // Searching the raw text finds the key under whatever field it was written, which checks on
    // parsed members could miss.
    engine::ReadWholeFile(dir.file("analytics.jsonl"), all);
    EXPECT_EQ(all.find("SECRETKEY"), std::string::npos);
}

namespace {
struct AdsListener : platform::IAdsClientListener {
    std::vector<std::string> calls;
    // Starts at a value that is neither empty nor 0, so an answer that never came is told apart
    // from both.
    std::optional<int> lastValue = -1;
    void OnSessionStarted() override { calls.push_back("started"); }
    void OnConfigurationReceived() override { calls.push_back("configuration"); }
    void OnAvailabilityAnswer(std::optional<int> v, const std::string&) override {
        calls.push_back("availability");
        lastValue = v;
    }
};
}  // namespace

TEST(LocalAdsClient, StartsLaterNeverHasAnAdAndReadsTheConfigurationInOrder) {
    testsupport::TempDir dir;
    Frames frames;
    platform::LocalAdsClient ads(dir.file("server_config.txt"), dir.file("analytics.jsonl"));
    AdsListener listener;
    ads.StartSession("key", &listener);
    EXPECT_TRUE(listener.calls.empty());
    frames.Pump();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"started"});
    ads.CheckAvailability();
    frames.Pump();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"started", "configuration", "availability"}));
    EXPECT_EQ(listener.lastValue, std::optional<int>(0));

    EXPECT_FALSE(ads.FetchConfiguration());  // no file: nothing
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir.file("server_config.txt")) << "SALES_ANNOUNCEMENT=true\nAD_FREQUENCY=2\n";
    auto config = ads.FetchConfiguration();
    ASSERT_TRUE(config);
    platform::AdsConfiguration expected = {{"SALES_ANNOUNCEMENT", "true"}, {"AD_FREQUENCY", "2"}};
    EXPECT_EQ(*config, expected);
    // A file holding only a comment counts as no configuration, and the two settings read before
    // must not linger from a cache.
    std::ofstream(dir.file("server_config.txt")) << "# nothing\n";
    EXPECT_FALSE(ads.FetchConfiguration());

    // The second and third arguments become one member of param. The variables keep their types:
    // 3LL must come back through asInt, which throws on a JSON string.
    ads.LogEvent("UPGRADE", "HEALTH", "2", {{"PLAYER_LEVEL", 3LL}, {"ACHIEVED_FOR", std::string("1")}});
    auto lines = ReadLines(dir.file("analytics.jsonl"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["client"].asString(), "ads");
    EXPECT_EQ(lines.back()["param"]["HEALTH"].asString(), "2");
    EXPECT_EQ(lines.back()["variables"]["PLAYER_LEVEL"].asInt(), 3);
    EXPECT_EQ(lines.back()["variables"]["ACHIEVED_FOR"].asString(), "1");
}

TEST(LocalAdsClient, CallbacksQueuedBeforeDestructionAreDropped) {
    testsupport::TempDir dir;
    Frames frames;
    // Lives longer than the client, so a callback that slipped through would be recorded in calls
    // rather than touch a dead listener.
    AdsListener listener;
    {
        platform::LocalAdsClient ads(dir.file("c.txt"), dir.file("a.jsonl"));
        ads.StartSession("key", &listener);
    }
    frames.Pump();
    EXPECT_TRUE(listener.calls.empty());
}

namespace {
struct PromotionListener : platform::ICrossPromotionListener {
    std::vector<std::string> calls;
    void OnContentDisplayed(int id) override { calls.push_back("displayed " + std::to_string(id)); }
    void OnContentDismissed(int id) override { calls.push_back("dismissed " + std::to_string(id)); }
    void OnRequestFailed(int id, const std::string&) override { calls.push_back("failed " + std::to_string(id)); }
};
}  // namespace

TEST(NoContentCrossPromotion, EveryRequestFailsAtTheNextFrameUnlessCancelled) {
    Frames frames;
    platform::NoContentCrossPromotion promotion;
    PromotionListener listener;
    int first = promotion.SendContentRequest("t", "s", "main_menu", &listener);
    int second = promotion.SendContentRequest("t", "s", "more_games", &listener);
    // Neither request has been answered yet, so cancelling the second leaves one failure for the
    // frame to deliver, under the id the first call returned.
    promotion.Cancel(second);
    EXPECT_TRUE(listener.calls.empty());
    frames.Pump();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"failed " + std::to_string(first)});
}
