/*
 * Drives the HTTP client singleton from queued request to callback. A worker finishes requests in
 * the background, against a local server or a substitute transport, and the scheduler's update
 * hands the replies to a receiver on the calling thread. The delivery tests therefore send, wait
 * until enough replies are pending, and only then tick. Reference counts on the receiver show when
 * the client has let a request go.
 */
#include "Engine/Network/CCHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/Director/CCDirector.h"
#include "Engine/Scheduler/CCScheduler.h"
#include "TestHttpServer.h"

namespace {

using engine::CCHttpClient;
using engine::CCHttpRequest;
using engine::CCHttpResponse;

// Holds copies of the reply's values, so the checks after the ticks don't depend on the response
// object still existing.
struct Seen {
    std::string tag;
    bool succeeded;
    int code;
    std::string body;
    std::thread::id thread;
};

class Receiver : public engine::CCObject {
public:
    void onResponse(CCHttpClient*, CCHttpResponse* r) {
        const auto* data = r->getResponseData();
        seen.push_back({r->getHttpRequest()->getTag(), r->isSucceed(), r->getResponseCode(),
                        std::string(data->begin(), data->end()), std::this_thread::get_id()});
    }
    std::vector<Seen> seen;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { m_receiver = new Receiver(); }
    void TearDown() override {
        // The client goes first, because queued requests hold references to the receiver and could
        // still call it. Tests that have already shut the client down reach this call a second
        // time.
        CCHttpClient::destroyInstance();
        m_receiver->release();
    }

    void send(const std::string& url, const char* tag, engine::HttpRequestType type = engine::kHttpGet,
              const std::string& body = "") {
        auto* req = new CCHttpRequest();
        req->setRequestType(type);
        req->setUrl(url.c_str());
        req->setTag(tag);
        if (!body.empty()) req->setRequestData(body.data(), unsigned(body.size()));
        req->setResponseCallback(m_receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(req);
        // Drops the reference from new. The queued request lives on through the client's own
        // reference.
        req->release();
    }

    // Waits (bounded) until the worker has finished `n` responses.
    bool waitForResponses(size_t n) {
        // The limit turns a stuck worker into a failed assertion instead of an endless test run.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (CCHttpClient::getInstance()->pendingResponses() < n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // No main loop runs in these tests, so replies move only when a test calls this.
    static void tick() { engine::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }

    Receiver* m_receiver = nullptr;
};

}  // namespace

TEST_F(HttpClientTest, OnlyACompleted200SucceedsAndRepliesComeOnePerTickOnTheMainThread) {
    TestHttpServer server;
    ASSERT_GT(server.port(), 0);
    // Keeps the /hang request short. Requests run in order, so with the default time-outs it would
    // hold up the two after it past the eight-second wait.
    CCHttpClient::getInstance()->setTimeoutForRead(1);
    send(server.url("/ok"), "ok");
    send(server.url("/missing"), "missing");
    send(server.url("/fail"), "fail");
    send(server.url("/hang"), "hang");
    send("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/ok", "refused");
    send(server.url("/echo"), "post", engine::kHttpPost, "score=12");
    ASSERT_TRUE(waitForResponses(6));
    EXPECT_TRUE(m_receiver->seen.empty()) << "nothing is delivered outside a scheduler tick";

    // The first tick arms the client's timer (a timer's first visit calls nothing).
    for (int i = 0; i < 7 && m_receiver->seen.size() < 6; ++i) {
        // Seven rounds are one arming tick plus six replies. The loop stops early once the sixth
        // has arrived.
        size_t before = m_receiver->seen.size();
        tick();
        EXPECT_LE(m_receiver->seen.size(), before + 1) << "at most one response per tick";
    }
    ASSERT_EQ(m_receiver->seen.size(), 6u);
    // Success and status are separate: 404 and 500 keep their code and body but don't succeed, and
    // -1 means no status was received. The gap in "POST||score=12" is the X-Test header, which
    // send doesn't set.
    struct Expect {
        const char* tag;
        bool succeeded;
        int code;
        const char* body;
    } expected[] = {
        {"ok", true, 200, "hello"},  {"missing", false, 404, "not here"}, {"fail", false, 500, "broken"},
        {"hang", false, -1, ""},     {"refused", false, -1, ""},         {"post", true, 200, "POST||score=12"},
    };
    for (size_t i = 0; i < 6; ++i) {
        const Seen& s = m_receiver->seen[i];
        EXPECT_EQ(s.tag, expected[i].tag) << "requests run in order";
        EXPECT_EQ(s.succeeded, expected[i].succeeded) << s.tag;
        EXPECT_EQ(s.code, expected[i].code) << s.tag;
        EXPECT_EQ(s.body, expected[i].body) << s.tag;
        EXPECT_EQ(s.thread, std::this_thread::get_id()) << s.tag;
    }
}

TEST_F(HttpClientTest, RequestsRetainTheirTargetAndShutdownDropsUndeliveredReplies) {
    // Replies are made in the process, so the example.invalid hosts are never contacted.
    CCHttpClient::getInstance()->setTransportForTesting([](const CCHttpRequest& r) {
        CCHttpClient::TestReply reply;
        reply.body = std::string("for ") + r.getUrl();
        return reply;
    });
    unsigned base = m_receiver->retainCount();
    send("https://example.invalid/a", "a");
    send("https://example.invalid/b", "b");
    EXPECT_EQ(m_receiver->retainCount(), base + 2) << "each request keeps its target alive";
    ASSERT_TRUE(waitForResponses(2));
    // The first tick arms the timer and the second delivers "a", which leaves "b" finished but
    // undelivered for the shutdown below.
    tick();
    tick();
    ASSERT_EQ(m_receiver->seen.size(), 1u);
    EXPECT_EQ(m_receiver->seen[0].body, "for https://example.invalid/a");
    EXPECT_EQ(m_receiver->retainCount(), base + 1) << "a delivered request lets its target go";

    CCHttpClient::destroyInstance();
    EXPECT_EQ(m_receiver->seen.size(), 1u) << "undelivered replies are dropped without callbacks";
    EXPECT_EQ(m_receiver->retainCount(), base);
    tick();
    EXPECT_EQ(m_receiver->seen.size(), 1u);
}

TEST_F(HttpClientTest, ShutdownAbortsATransferInFlight) {
    TestHttpServer server;
    send(server.url("/hang"), "hang");  // the default time-outs (30 s / 60 s) would wait
    // Gives the worker time to start the transfer, so that shutdown meets it in flight and not
    // still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto start = std::chrono::steady_clock::now();
    CCHttpClient::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // Only the fixture's own reference is left, so the aborted request has released its target.
    EXPECT_EQ(m_receiver->retainCount(), 1u);
}
