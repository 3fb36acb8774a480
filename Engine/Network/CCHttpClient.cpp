/*
 * Runs HTTP requests one after another on a single worker thread and hands the replies to their
 * targets from a scheduler callback. send() copies a request into m_jobs, workerLoop() performs it
 * and queues the result in m_done, and dispatchResponseCallbacks() builds the response and calls
 * the selector. m_mutex guards both queues and the test transport. Every accepted request is
 * retained by send() and released once, after its dispatch or in shutdown().
 */
#include "Engine/Network/CCHttpClient.h"

#include "Engine/Director/CCDirector.h"
#include "Engine/Scheduler/CCScheduler.h"

namespace engine {
namespace {

CCHttpClient* g_client = nullptr;

// Types without a case of their own are sent as Get.
HttpTransferRequest::Method MethodOf(HttpRequestType type) {
    switch (type) {
        case kHttpPost: return HttpTransferRequest::Post;
        case kHttpPut: return HttpTransferRequest::Put;
        case kHttpDelete: return HttpTransferRequest::Delete;
        default: return HttpTransferRequest::Get;
    }
}

}  // namespace

CCHttpClient* CCHttpClient::getInstance() {
    if (!g_client) g_client = new CCHttpClient();
    return g_client;
}

void CCHttpClient::destroyInstance() {
    if (!g_client) return;
    CCHttpClient* client = g_client;
    g_client = nullptr;
    // Called explicitly because release() drops just one reference, and the worker must end even
    // if someone else holds the client. The destructor's second call then finds nothing left to
    // do.
    client->shutdown();
    client->release();
}

CCHttpClient::CCHttpClient() = default;

CCHttpClient::~CCHttpClient() { shutdown(); }

void CCHttpClient::shutdown() {
    {
        // Set under the lock: set between the worker's look at it and its wait, the wake-up would
        // be lost and the join below would wait for ever.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The queues are emptied only after the join, since a worker finishing a transfer still adds
    // its result to m_done. Requests left in either queue are released without a callback.
    if (m_worker.joinable()) m_worker.join();
    std::deque<Job> jobs;
    std::deque<Done> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        jobs.swap(m_jobs);
        done.swap(m_done);
    }
    for (auto& j : jobs) j.request->release();
    for (auto& d : done) d.request->release();
    if (m_scheduled) {
        m_scheduled = false;
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), this);
    }
}

void CCHttpClient::setTransportForTesting(TestTransport transport) {
    // The worker copies the transport as it takes a job, so a change affects jobs still queued but
    // not the one running.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testTransport = std::move(transport);
}

// A null request, or one sent after shutdown, is dropped without a callback. Timeouts are copied
// here, so later changes do not reach queued requests.
void CCHttpClient::send(CCHttpRequest* request) {
    if (!request || m_stop) return;
    request->retain();
    // The worker gets a copy of everything it needs, so it never touches reference counts.
    Job job{request, {}};
    job.transfer.method = MethodOf(request->getRequestType());
    job.transfer.url = request->getUrl();
    job.transfer.headers = request->getHeaders();
    if (request->getRequestDataSize() > 0)
        job.transfer.body.assign(request->getRequestData(), size_t(request->getRequestDataSize()));
    job.transfer.connectTimeoutSeconds = m_timeoutForConnect;
    job.transfer.timeoutSeconds = m_timeoutForRead;
    // The first request starts the callback, with interval 0 for every frame, and it stays
    // scheduled until shutdown().
    if (!m_scheduled) {
        m_scheduled = true;
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0, false);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // The thread starts with the first request and is reused, as it stays joinable until
        // shutdown() joins it.
        if (!m_worker.joinable()) m_worker = std::thread(&CCHttpClient::workerLoop, this);
    }
    m_wake.notify_one();
}

void CCHttpClient::workerLoop() {
    for (;;) {
        Job job;
        TestTransport transport;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is checked before sleeping and after each wake-up, so a job queued
            // early is not missed and a spurious wake-up does no harm. Stopping takes precedence
            // over queued jobs.
            m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            transport = m_testTransport;
        }
        // The lock is not held during the transfer, so send() and the dispatch do not wait for the
        // network.
        Done done{job.request, {}};
        if (transport) {
            TestReply reply = transport(*job.request);
            done.result.completed = reply.completed;
            done.result.status = reply.completed ? reply.status : -1;
            done.result.body.assign(reply.body.begin(), reply.body.end());
            done.result.headers.assign(reply.headers.begin(), reply.headers.end());
            if (!reply.completed) done.result.error = "transfer failed";
        } else {
            done.result = PerformHttpTransfer(job.transfer, &m_stop);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop) {
            // Released by shutdown() on the main thread.
            m_done.push_back(std::move(done));
            return;
        }
        m_done.push_back(std::move(done));
    }
}

// Counts finished transfers awaiting dispatch, not those queued or running.
size_t CCHttpClient::pendingResponses() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done.size();
}

// Delivers at most one response per call, oldest first, so three finished transfers take three
// frames.
void CCHttpClient::dispatchResponseCallbacks(float) {
    Done done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_done.empty()) return;
        done = std::move(m_done.front());
        m_done.pop_front();
    }
    CCHttpRequest* request = done.request;
    auto* response = new CCHttpResponse(request);
    response->setResponseCode(int(done.result.status));
    // Only status 200 counts as success: a completed 204 or 404 reports false but keeps its code.
    response->setSucceed(done.result.completed && done.result.status == 200);
    response->setResponseData(std::move(done.result.body));
    response->setResponseHeader(std::move(done.result.headers));
    if (!done.result.completed) response->setErrorBuffer(done.result.error);
    CCObject* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    // The lock is already released, so the handler may call send() without deadlock. The client
    // drops its reference to the response right after, so a handler that needs it longer must
    // retain it.
    if (target && selector) (target->*selector)(this, response);
    response->release();
    request->release();
}

}  // namespace engine
