#pragma once
// The desktop cloud: an embedded SQLite database holding the cloud documents and the scoreboard.
// One connection lives on one worker thread; every request runs there, and its reply waits in a
// queue until the main loop delivers it (DeliverOne, once per frame). Two stores opened on the
// same file share their data, as two devices share the hosted service.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Cloud/CloudFaults.h"
#include "Platform/Cloud/CloudReplyQueue.h"
#include "Platform/Cloud/CloudReplies.h"
#include "Platform/Cloud/ScoreBoardService.h"
#include "Platform/Cloud/StorageService.h"

struct sqlite3;

namespace platform {

// Where a store's file lies: in the data folder (the game's own: set aside when damaged and kept
// private), or elsewhere, named by `cloud_store` (used only when it is missing or an SQLite
// database, and its rights left alone).
enum class CloudStorePlace { DataFolder, Elsewhere };

// The file `cloud_store` names (empty: online.sqlite): a relative name lies in the data folder
// (`dataFolder` ends in '/'); an absolute one, or one that climbs out with "..", lies elsewhere.
std::string CloudStoreFile(const std::string& dataFolder, const std::string& setting, CloudStorePlace& place);

class SqliteCloudStore {
public:
    // Opens (creating when missing) the database file, e.g. <data>/online.sqlite. A file that cannot
    // be opened leaves the store usable: every request is then answered with status -1.
    explicit SqliteCloudStore(const std::string& databasePath, CloudStorePlace place = CloudStorePlace::DataFolder);
    ~SqliteCloudStore();
    SqliteCloudStore(const SqliteCloudStore&) = delete;
    SqliteCloudStore& operator=(const SqliteCloudStore&) = delete;

    StorageService& Storage();
    ScoreBoardService& ScoreBoard();

    // Main loop: hands at most one due reply to its callback. Returns true when one was delivered.
    bool DeliverOne();
    // Blocks until the worker has no request left to run.
    void WaitUntilIdle();
    // Tests: pumps frames until no request is running and no reply waits (or maxFrames passed).
    // Returns the number of frames pumped.
    int RunUntilIdle(int maxFrames = 10000);
    // Requests sent and not yet delivered (running, waiting or held back).
    size_t Outstanding() const;

    // Fault injection (tests). Every request while offline gets status -1 and changes nothing.
    void SetOffline(bool offline);
    // The next `times` replies of `operation` go wrong as `fault` says.
    void InjectFault(CloudOperation operation, const CloudFault& fault, int times = 1);
    // Every later reply of `operation` is held back `frames` frames.
    void SetDelayFrames(CloudOperation operation, int frames);
    // Seeds another player's data synchronously (tests). Returns the new id, "" on failure.
    std::string SeedDocument(const std::string& db, const std::string& collection, const std::string& json);
    std::string SeedScore(const std::string& game, const std::string& userName, double value);

    // What the game gave the kit (recorded only).
    std::string ApiKey() const;
    std::string UserName() const;

    bool IsOpen() const { return m_db != nullptr; }

private:
    class StorageAdapter;
    class ScoreBoardAdapter;
    friend class StorageAdapter;
    friend class ScoreBoardAdapter;

    struct PendingFault {
        CloudFault fault;
        bool active = false;
    };
    struct Decision {
        bool offline = false;
        PendingFault fault;
        int delayFrames = 0;
    };

    Decision Decide(CloudOperation operation);
    void RunOnWorker(std::function<void()> task);
    void WorkerLoop();

    // Runs `work` on the worker with the operation's injected fault, then posts its reply. `fail` builds
    // the reply of a failed call from (status, app error code); `corrupt` damages every document of a
    // reply with the given text change.
    template <class Reply>
    void Submit(CloudOperation operation, std::function<Reply()> work, std::function<Reply(int, int)> fail,
                std::function<void(Reply&, std::string (*)(const std::string&))> corrupt,
                std::function<void(const Reply&)> callback);
    void SubmitStorage(CloudOperation operation, StorageReply echo, std::function<StorageReply()> work,
                       StorageCallback callback);
    void SubmitScoreBoard(CloudOperation operation, std::function<ScoreBoardReply()> work,
                          ScoreBoardCallback callback);

    // Worker-thread bodies of the requests.
    StorageReply DoInsert(const std::string& db, const std::string& collection, const std::string& json);
    StorageReply DoUpdate(const std::string& db, const std::string& collection, const std::string& docId,
                          const std::string& json);
    StorageReply DoFindById(const std::string& db, const std::string& collection, const std::string& docId);
    StorageReply DoFindByValues(const std::string& db, const std::string& collection, const std::string& key,
                                const std::vector<std::string>& values);
    ScoreBoardReply DoSaveScore(const std::string& game, const std::string& user, double value);
    ScoreBoardReply DoEditScore(const std::string& scoreId, double value);
    ScoreBoardReply DoScoresByUser(const std::string& game, const std::string& user);
    ScoreBoardReply DoTopRankers(const std::string& game, int count, const std::string& attachDb,
                                 const std::string& attachCollection);
    ScoreBoardReply DoUserRanking(const std::string& game, const std::string& user);
    std::vector<std::string> AttachedDocuments(const std::string& db, const std::string& collection,
                                               const std::string& user);
    std::string NewId();

    sqlite3* m_db = nullptr;
    std::unique_ptr<StorageAdapter> m_storage;
    std::unique_ptr<ScoreBoardAdapter> m_scoreBoard;
    CloudReplyQueue m_replies;

    mutable std::mutex m_mutex;  // guards everything below
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    int m_running = 0;
    int m_undelivered = 0;  // requests sent whose reply has not reached its callback (or was dropped)
    bool m_stop = false;
    bool m_offline = false;
    std::array<std::deque<CloudFault>, static_cast<size_t>(CloudOperation::Count)> m_faults;
    std::array<int, static_cast<size_t>(CloudOperation::Count)> m_delays{};
    std::string m_apiKey;
    std::string m_userName;
    std::string m_attachDb;
    std::string m_attachCollection;
    std::uint64_t m_idState = 0;

    std::thread m_worker;  // last: started once everything above exists
};

}  // namespace platform
