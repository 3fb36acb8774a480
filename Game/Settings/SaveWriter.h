#pragma once
// While the writer runs, saves reach the disk from a thread of its own, one after another in the
// order they were made, so that no frame waits for a file to be synced. Each write is handed the
// bytes to save; until it is done, a load or a save check of that file sees those bytes (the newest
// queued), so a read after a save finds what was saved. A failure is reported on the main thread,
// as a save made at once reports it. The game starts the writer once its start-up saves are
// committed and stops it at exit, which waits for every write.
#include <functional>
#include <string>

namespace game {

class SaveWriter {
public:
    using Write = std::function<void(const std::string& bytes)>;

    static void Start();
    // Waits for every queued write, delivers their reports and ends the thread: saves are made at
    // once again.
    static void Stop();
    static bool Running();
    static bool OnWriterThread();
    // Waits until every write queued so far is done, and delivers their reports.
    static void WaitForAll();

    // Queues `write(bytes)`, which saves the file `path` (empty: a write no load looks for). When
    // the write waiting last in the queue is one of the same path, the new bytes take its place
    // instead: what reaches the disk is the same, and in the same order.
    static void Add(const std::string& path, std::string bytes, Write write);
    // The bytes of the newest write of `path` not yet done, when there is one.
    static bool Queued(const std::string& path, std::string& bytes);

    // Reports a failure: on the main thread at once, from a write on the main thread's next frame
    // (or when the writer is waited for, whichever comes first).
    static void Report(const std::string& reason, const std::string& context, const char* function, int line);
};

}  // namespace game
