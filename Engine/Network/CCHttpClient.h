#pragma once
// The HTTP client: requests run one at a time, in order, on one worker thread; responses come
// back on the main thread through a scheduler timer, at most one per tick (so nothing arrives
// while the director is paused or stopped).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Network/CCHttpRequest.h"
#include "Engine/Network/CCHttpResponse.h"
#include "Engine/Network/HttpTransfer.h"

namespace engine {

class CCHttpClient : public CCObject {
public:
    static CCHttpClient* getInstance();
    // Stops the worker (aborting a transfer in flight), joins it and drops queued requests and
    // undelivered responses without calling their callbacks.
    static void destroyInstance();

    // Retains the request and queues it. Takes the client's lock inside.
    void send(CCHttpRequest* request);

    void setTimeoutForConnect(int seconds) { m_timeoutForConnect = seconds; }
    int getTimeoutForConnect() const { return m_timeoutForConnect; }
    // The whole transfer, in seconds.
    void setTimeoutForRead(int seconds) { m_timeoutForRead = seconds; }
    int getTimeoutForRead() const { return m_timeoutForRead; }

    // Replaces curl (tests). Runs on the worker thread.
    struct TestReply {
        bool completed = true;
        int status = 200;
        std::string body;
        std::string headers;
    };
    using TestTransport = std::function<TestReply(const CCHttpRequest&)>;
    void setTransportForTesting(TestTransport transport);

    // The scheduler timer that hands one response to its callback.
    void dispatchResponseCallbacks(float dt);

    // Responses finished by the worker and not yet delivered (tests).
    size_t pendingResponses();

private:
    CCHttpClient();
    ~CCHttpClient() override;
    struct Job {
        CCHttpRequest* request = nullptr;
        HttpTransferRequest transfer;
    };
    struct Done {
        CCHttpRequest* request = nullptr;
        HttpTransferResult result;
    };
    void workerLoop();
    void shutdown();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<Done> m_done;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    bool m_scheduled = false;
    TestTransport m_testTransport;
    int m_timeoutForConnect = 30;
    int m_timeoutForRead = 60;
};

}  // namespace engine
