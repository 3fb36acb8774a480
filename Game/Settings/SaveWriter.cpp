/*
 * Runs queued file writes one at a time on a background thread, in queue order. One process-wide
 * object holds the queue, the write being made and the failures, with one mutex guarding them.
 * Callers hand over a path, its bytes and a callback that does the writing, and can look up bytes
 * still waiting. Failures raised on the thread are kept until a task on the main thread, or a
 * caller of Stop or WaitForAll, delivers them.
 */
#include "Game/Settings/SaveWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "Game/Foundation/ErrorReport.h"
#include "Platform/MainThreadDispatcher.h"

namespace game {
namespace {

struct Job {
    std::string path;
    std::string bytes;
    SaveWriter::Write write;
};

struct Failure {
    std::string reason, context, function;
    int line = 0;
};

class Writer {
public:
    // The static instance ends here at exit: destroying a thread that is still joinable would
    // terminate the program.
    ~Writer() { Stop(); }

    void Start() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_thread.joinable()) return;
        m_stopping = false;
        // Started under the lock, so Run cannot take a job before m_thread holds the id that
        // OnWriterThread compares.
        m_thread = std::thread([this] { Run(); });
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_thread.joinable()) return;
            m_stopping = true;
        }
        m_wake.notify_all();
        // Joined without the lock, which Run needs to finish the queue. A write callback must not
        // call Stop, as the thread would join itself.
        m_thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_thread = std::thread();
    }

    bool Running() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_thread.joinable();
    }

    bool OnWriterThread() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id();
    }

    void WaitForAll() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A job being written has already left the queue, so an empty queue alone does not mean
        // done.
        m_done.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    }

    void Add(const std::string& path, std::string bytes, SaveWriter::Write write) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only the newest job is replaced, which keeps the order between files: A1 then A2
            // leaves A2, but A1, B1, A2 stay three jobs.
            if (!m_queue.empty() && m_queue.back().path == path) {
                m_queue.back().bytes = std::move(bytes);
                m_queue.back().write = std::move(write);
                return;
            }
            m_queue.push_back(Job{path, std::move(bytes), std::move(write)});
        }
        m_wake.notify_all();
    }

    bool Queued(const std::string& path, std::string& bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Newest first, as a path can be queued twice; the write being made is older than any
        // queued one, so it is checked last.
        for (auto it = m_queue.rbegin(); it != m_queue.rend(); ++it) {
            if (it->path != path) continue;
            bytes = it->bytes;
            return true;
        }
        if (!m_writing || m_current.path != path) return false;
        bytes = m_current.bytes;
        return true;
    }

    // Keeps a write's failure for the main thread; the first since the last delivery asks the
    // main thread's next frame to deliver them.
    void Keep(Failure failure) {
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            first = m_failures.empty();
            m_failures.push_back(std::move(failure));
        }
        if (first) platform::PostToMainThread([this] { Deliver(); });
    }

    void Deliver() {
        std::vector<Failure> failures;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Taken in one swap, so a later Deliver finds nothing to repeat and the next failure
            // posts a new task.
            failures.swap(m_failures);
        }
        for (const Failure& f : failures)
            ReportErrorToPlatform(std::runtime_error(f.reason), f.context, f.function, f.line);
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) break;  // stopping, and every write done
            m_current = std::move(m_queue.front());
            m_queue.pop_front();
            m_writing = true;
            lock.unlock();
            // Unlocked, so others can queue and look up meanwhile, and the callback can reach
            // OnWriterThread and Keep without deadlock. Only this loop assigns m_current.
            m_current.write(m_current.bytes);
            lock.lock();
            m_writing = false;
            m_current = Job{};
            m_done.notify_all();
        }
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<Job> m_queue;
    Job m_current;  // the write being made, while m_writing
    bool m_writing = false;
    bool m_stopping = false;
    std::vector<Failure> m_failures;
    std::thread m_thread;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

void SaveWriter::Start() { TheWriter().Start(); }

void SaveWriter::Stop() {
    TheWriter().Stop();
    // The thread has ended, so this reports the last failures before Stop returns.
    TheWriter().Deliver();
}

bool SaveWriter::Running() { return TheWriter().Running(); }

bool SaveWriter::OnWriterThread() { return TheWriter().OnWriterThread(); }

void SaveWriter::WaitForAll() {
    TheWriter().WaitForAll();
    TheWriter().Deliver();
}

void SaveWriter::Add(const std::string& path, std::string bytes, Write write) {
    TheWriter().Add(path, std::move(bytes), std::move(write));
}

bool SaveWriter::Queued(const std::string& path, std::string& bytes) { return TheWriter().Queued(path, bytes); }

void SaveWriter::Report(const std::string& reason, const std::string& context, const char* function, int line) {
    if (OnWriterThread())
        TheWriter().Keep(Failure{reason, context, function, line});
    else
        ReportErrorToPlatform(std::runtime_error(reason), context, function, line);
}

}  // namespace game
