#pragma once
// Hands replies of the device services back to the main loop. A reply is never run inside
// the call that asked for it: it is posted here and runs at the start of a later frame,
// first posted first run. Work posted while a frame's batch runs waits for the next frame.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

class MainThreadDispatcher {
public:
    static MainThreadDispatcher& Instance();

    // Safe to call from any thread.
    void Post(std::function<void()> task);

    // Work running on another thread that will post its reply: ExpectPost when it is asked for,
    // PostExpected (any thread) with the reply when it is done, once for each ExpectPost. Until then
    // it counts as pending, and RunUntilIdle waits for it.
    void ExpectPost();
    void PostExpected(std::function<void()> task);

    // Called once per frame by the main loop: runs every task posted before this call.
    // Returns how many ran.
    size_t RunFrame();

    // Runs frames until nothing is pending (at most maxFrames); returns the frames run. With only
    // expected replies left it waits for them (at most `waitSeconds` in all) instead of running
    // empty frames.
    int RunUntilIdle(int maxFrames = 1000, double waitSeconds = 30);

    // Posted and expected replies.
    size_t Pending() const;
    // Drops everything posted (tests, shutdown); replies still expected post later.
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
    size_t m_expected = 0;
};

// Shorthand for MainThreadDispatcher::Instance().Post(task).
void PostToMainThread(std::function<void()> task);

}  // namespace platform
