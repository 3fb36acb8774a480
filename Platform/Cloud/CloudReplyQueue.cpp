/*
 * Holds finished replies under a mutex and runs them one at a time, the oldest due one first,
 * outside that lock.
 */
#include "Platform/Cloud/CloudReplyQueue.h"

#include <utility>

namespace platform {

void CloudReplyQueue::Post(std::function<void()> delivery, int delayFrames) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a count of exactly 0 is due and only positive counts go down, so a negative one would
    // wait forever.
    m_entries.push_back({std::move(delivery), delayFrames < 0 ? 0 : delayFrames});
}

bool CloudReplyQueue::DeliverOne() {
    std::function<void()> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bool taken = false;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!taken && it->framesLeft == 0) {
                due = std::move(it->delivery);
                it = m_entries.erase(it);
                taken = true;
                continue;
            }
            // A count of 1 falls to 0 here, after the due test, so the next call is the earliest
            // that can deliver it.
            if (it->framesLeft > 0) --it->framesLeft;
            ++it;
        }
    }
    // Run outside the lock: the reply's handler may send new requests.
    if (!due) return false;
    due();
    return true;
}

size_t CloudReplyQueue::Waiting() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void CloudReplyQueue::Clear() {
    // Declared outside the locked block, so the dropped callbacks and whatever they captured are
    // destroyed after the mutex is released.
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_entries);
    }
}

}  // namespace platform
