#pragma once
// Hands replies of the device services back to the main loop. A reply is never run inside
// the call that asked for it: it is posted here and runs at the start of a later frame,
// first posted first run. Work posted while a frame's batch runs waits for the next frame.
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

    // Called once per frame by the main loop: runs every task posted before this call.
    // Returns how many ran.
    size_t RunFrame();

    // Runs frames until nothing is pending (at most maxFrames); returns the frames run.
    int RunUntilIdle(int maxFrames = 1000);

    size_t Pending() const;
    // Drops everything pending (tests, shutdown).
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
};

// Shorthand for MainThreadDispatcher::Instance().Post(task).
void PostToMainThread(std::function<void()> task);

}  // namespace platform
