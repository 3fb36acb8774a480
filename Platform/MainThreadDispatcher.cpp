/*
 * Keeps one mutex-guarded queue of tasks and a count of replies still owed by other threads.
 * Posting only queues; RunFrame takes the whole queue and runs it on the calling thread.
 * RunUntilIdle repeats that, sleeping while the queue is empty but replies are owed.
 */
#include "Platform/MainThreadDispatcher.h"

#include <chrono>

#include "Engine/Base/ProgramState.h"

namespace platform {
namespace {
// Replies still waiting would reach clients and screens gone with their test.
const bool kResetRegistered =
    engine::ProgramState::AddReset("platform: replies", engine::StateScope::kProcess, [] { MainThreadDispatcher::Instance().Clear(); });
}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher instance;
    return instance;
}

void MainThreadDispatcher::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadDispatcher::ExpectPost() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_expected;
}

void MainThreadDispatcher::PostExpected(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The count drops under the same lock that queues the reply, so no reader sees neither. An
        // empty task still settles its debt, and the test keeps the unsigned count from wrapping
        // below 0.
        if (m_expected > 0) --m_expected;
        if (task) m_tasks.push_back(std::move(task));
    }
    m_posted.notify_all();
}

size_t MainThreadDispatcher::RunFrame() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tasks run after the lock is released, so they can post again without deadlock.
        batch.swap(m_tasks);
    }
    for (auto& task : batch) task();
    return batch.size();
}

int MainThreadDispatcher::RunUntilIdle(int maxFrames, double waitSeconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    int frames = 0;
    while (frames < maxFrames) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_tasks.empty() && m_expected > 0)
                m_posted.wait_until(lock, giveUp, [this] { return !m_tasks.empty() || m_expected == 0; });
            // Still empty here means nothing is owed or the wait timed out.
            if (m_tasks.empty()) break;
        }
        RunFrame();
        ++frames;
    }
    return frames;
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size() + m_expected;
}

void MainThreadDispatcher::Clear() {
    // Declared outside the lock's scope so that captured objects are destroyed after the mutex is
    // released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_tasks);
    }
}

void PostToMainThread(std::function<void()> task) { MainThreadDispatcher::Instance().Post(std::move(task)); }

}  // namespace platform
