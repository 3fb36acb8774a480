#include "Platform/MainThreadDispatcher.h"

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

size_t MainThreadDispatcher::RunFrame() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_tasks);
    }
    for (auto& task : batch) task();
    return batch.size();
}

int MainThreadDispatcher::RunUntilIdle(int maxFrames) {
    int frames = 0;
    while (frames < maxFrames && Pending() > 0) {
        RunFrame();
        ++frames;
    }
    return frames;
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void MainThreadDispatcher::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_tasks);
    }
}

void PostToMainThread(std::function<void()> task) { MainThreadDispatcher::Instance().Post(std::move(task)); }

}  // namespace platform
