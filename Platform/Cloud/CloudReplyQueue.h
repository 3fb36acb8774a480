#pragma once
// Replies that a worker thread has finished, waiting to be handed to the game on the main thread.
// The main loop calls DeliverOne once per frame, so at most one reply reaches the game per frame.
// A reply may be held back for a number of frames (delays injected by tests).
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

class CloudReplyQueue {
public:
    // Any thread. `delayFrames` frames pass before the reply can be delivered.
    void Post(std::function<void()> delivery, int delayFrames = 0);

    // Main thread, once per frame: runs the oldest reply that is due, if any, and counts one frame
    // for the replies still held back. Returns true when a reply was delivered.
    bool DeliverOne();

    // Replies waiting (due or held back).
    size_t Waiting() const;

    // Drops every waiting reply without running it.
    void Clear();

private:
    struct Entry {
        std::function<void()> delivery;
        int framesLeft = 0;
    };
    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
};

}  // namespace platform
