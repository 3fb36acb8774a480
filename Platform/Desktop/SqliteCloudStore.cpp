/*
 * Answers document and score requests from one local SQLite file, with the timing and failures of
 * an online service. A call on either adapter goes through Submit, which fixes the offline state,
 * fault and delay on the calling thread and queues a task. The worker thread holds the database
 * connection, runs the matching Do method and posts the reply to m_replies. The callback runs when
 * that reply is delivered. m_mutex guards the queue, counters and settings shared by the threads;
 * it is not recursive, so it must be free before a callback or another locking method is called.
 */
#include "Platform/Desktop/SqliteCloudStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <future>
#include <random>
#include <utility>

#include <json/json.h>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/DataFolder.h"
#include "Platform/Desktop/SqliteFile.h"

namespace platform {
namespace {

// seq records the order of insertion: queries sort by it, and ties between equal scores go to the
// lower seq. IF NOT EXISTS lets the same script run at every start, but it does not alter a table
// that already exists, so a new column here would not reach existing stores.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS documents ("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  db TEXT NOT NULL, collection TEXT NOT NULL, doc_id TEXT NOT NULL UNIQUE,"
    "  json TEXT NOT NULL, facebook_id TEXT, created INTEGER NOT NULL, updated INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS documents_by_owner ON documents(db, collection, facebook_id);"
    "CREATE TABLE IF NOT EXISTS scores ("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  game TEXT NOT NULL, user TEXT NOT NULL, score_id TEXT NOT NULL UNIQUE,"
    "  value REAL NOT NULL, created INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_user ON scores(game, user);";

// Opens (creating when missing) and prepares the database; null when it cannot be used. A file in
// the data folder that is not a database, or whose structure is damaged, is set aside and a new
// store is started, reported once: the next start finds a clean store. A file elsewhere is used only
// when it is missing or is a database, and its rights are left alone. A file that cannot be opened
// for other reasons (rights, a full disk, a missing folder) is left as it is.
sqlite3* OpenDatabase(const std::string& path, CloudStorePlace place) {
    const DatabaseHead head = ReadDatabaseHead(path);
    if (head == DatabaseHead::NotAFile) {
        const std::string kind = engine::NonFileKind(path);
        std::fprintf(stderr, "Cloud store: %s is %s, not a file; it was left as it is and the cloud store is not used\n",
                     path.c_str(), kind.empty() ? "not a regular file" : kind.c_str());
        return nullptr;
    }
    if (place == CloudStorePlace::Elsewhere && head != DatabaseHead::Missing && head != DatabaseHead::Database) {
        std::fprintf(stderr,
                     "Cloud store: cloud_store in services.cfg names %s, which is not an SQLite database; it was "
                     "left as it is and the cloud store is not used (name a new file or an SQLite database)\n",
                     path.c_str());
        return nullptr;
    }
    // Before SQLite opens it: on closing, SQLite would drop the journal of a file it could not read.
    if (head == DatabaseHead::Other && !SetDamagedDatabaseAside(path, "not a database", "Cloud store")) return nullptr;
    // Two passes at most: setAside turns true after the first, and a failure in the second returns
    // null instead of setting files aside again and again.
    for (bool setAside = false;; setAside = true) {
        sqlite3* db = nullptr;
        // Other players' documents and this player's ids: private, as the other files of the folder.
        // A database elsewhere is someone else's to protect; a new one is made private.
        if (place == CloudStorePlace::DataFolder || !engine::FileExists(path)) MakePrivateFile(path);
        // NOMUTEX turns off SQLite's own locking of the connection. That holds as long as the
        // statements run on the worker thread alone, so a new query must go through RunOnWorker.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "Cloud store: cannot open %s\n", path.c_str());
            // SQLite usually hands back a handle even when opening fails, and it has to be closed;
            // closing null does nothing.
            sqlite3_close(db);
            return nullptr;
        }
        // Waits up to 5000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db, 5000);
        // The synchronous level first: a new file's switch to the write-ahead log is its first write.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        // The schema in one transaction: one commit, not one a statement (a failure leaves it open,
        // and closing rolls it back).
        if (sqlite3_exec(db, (std::string("BEGIN;") + kSchema + "COMMIT;").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
        // Code and message belong to the connection, so both are copied before it is closed.
        const int code = sqlite3_errcode(db);
        const std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        if (setAside || (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)) {
            std::fprintf(stderr, "Cloud store: cannot prepare %s: %s\n", path.c_str(), reason.c_str());
            return nullptr;
        }
        if (!SetDamagedDatabaseAside(path, reason, "Cloud store")) return nullptr;
    }
}

std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// A prepared statement that finalises itself; every value reaches SQLite as a bound parameter.
class Statement {
public:
    // A null connection or SQL that does not compile leaves m_stmt null. The Bind methods then do
    // nothing and Step returns SQLITE_ERROR, so a caller may skip ok() if it checks the result of
    // Step.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    Statement& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound. The
        // length is passed too, so the text does not end at an embedded zero byte. Parameters are
        // numbered from 1, while the columns read below are numbered from 0.
        if (m_stmt) sqlite3_bind_text(m_stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindNull(int i) {
        if (m_stmt) sqlite3_bind_null(m_stmt, i);
        return *this;
    }
    Statement& Bind(int i, std::int64_t v) {
        if (m_stmt) sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement& Bind(int i, double v) {
        if (m_stmt) sqlite3_bind_double(m_stmt, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    std::string Text(int col) const {
        // The text is asked for before its length: sqlite3_column_text may convert the value, and
        // sqlite3_column_bytes then gives the size of the converted form. SQL NULL comes back as
        // an empty string. The pointer lasts only until the next step, hence the copy.
        const unsigned char* p = sqlite3_column_text(m_stmt, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)))
                 : std::string();
    }
    double Real(int col) const { return sqlite3_column_double(m_stmt, col); }
    std::int64_t Int(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The "facebookId" member of a document that is a JSON object, when it is text.
bool OwnerOf(const std::string& json, std::string& owner) {
    Json::Value root;
    Json::Reader reader;
    // The object check comes before the lookup, because JsonCpp does not allow a lookup by name in
    // an array or a number. A missing member reads as null and fails the text test below. On
    // false, owner is left as it was and the callers store NULL.
    if (!reader.parse(json, root, false) || !root.isObject()) return false;
    const Json::Value& id = root["facebookId"];
    if (!id.isString()) return false;
    owner = id.asString();
    return true;
}

// Starts from the echo so that even a failed reply carries the database, collection and request
// number of its request. Any documents are dropped, so a failure does not bring partial results.
StorageReply Failure(const StorageReply& echo, int status, int code) {
    StorageReply r = echo;
    r.documents.clear();
    r.httpStatus = status;
    r.appErrorCode = code;
    return r;
}

StorageReply NoAnswer(const StorageReply& echo) { return Failure(echo, cloud_status::kNoAnswer, 0); }

StorageReply Success(const StorageReply& echo) {
    StorageReply r = echo;
    r.httpStatus = cloud_status::kOk;
    r.appErrorCode = cloud_error::kNone;
    return r;
}

ScoreBoardReply ScoreFailure(int status, int code) {
    ScoreBoardReply r;
    r.httpStatus = status;
    r.appErrorCode = code;
    return r;
}

ScoreBoardReply ScoreSuccess() {
    ScoreBoardReply r;
    r.httpStatus = cloud_status::kOk;
    return r;
}

// A text that no JSON reader accepts, made from the real one so that it still looks plausible.
std::string Malformed(const std::string& json) { return json.substr(0, json.size() / 2) + "{\"\":"; }

// The same document with every member replaced by a value of another JSON type.
Json::Value WrongTyped(const Json::Value& v) {
    switch (v.type()) {
    case Json::objectValue: {
        Json::Value out(Json::objectValue);
        // Nested objects stay objects and only their members change, so a reader meets the wrong
        // types at every depth. For example {"n":5,"o":{"s":"x"}} becomes {"n":[],"o":{"s":7}}.
        for (const auto& name : v.getMemberNames()) out[name] = WrongTyped(v[name]);
        return out;
    }
    case Json::stringValue: return Json::Value(7);
    case Json::arrayValue: return Json::Value("array");
    case Json::nullValue: return Json::Value(Json::arrayValue);
    default: return Json::Value(Json::arrayValue);  // numbers and booleans become arrays
    }
}

std::string WrongTypedText(const std::string& json) {
    Json::Value root;
    Json::Reader reader;
    // Text that does not parse is returned unchanged, as there are no members to change.
    if (!reader.parse(json, root, false)) return json;
    Json::Value out(Json::objectValue);
    if (root.isObject()) {
        // Keep the top level an object so that the reader gets as far as the members.
        for (const auto& name : root.getMemberNames()) out[name] = WrongTyped(root[name]);
    } else {
        // A top level that is not an object becomes an empty array, which is the wrong type for a
        // reader expecting an object.
        out = Json::Value(Json::arrayValue);
    }
    return Json::FastWriter().write(out);
}

}  // namespace

// ---- adapters: the two services' calls become worker tasks -------------------------------------

class SqliteCloudStore::StorageAdapter final : public StorageService {
public:
    explicit StorageAdapter(SqliteCloudStore& store) : m_store(store) {}

    void Initialize(const std::string& apiKey, const std::string& secretKey) override {
        std::lock_guard<std::mutex> lock(m_store.m_mutex);
        m_store.m_apiKey = apiKey;
    }
    void SetUserName(const std::string& userName) override {
        std::lock_guard<std::mutex> lock(m_store.m_mutex);
        m_store.m_userName = userName;
    }
    void InsertJsonDocument(const std::string& db, const std::string& collection, const std::string& json,
                            StorageCallback callback) override {
        // The arguments are captured by value because the task runs on the worker after this call
        // has returned and the caller's strings may be gone. The echo is used only for replies
        // made without the result of the work, such as offline ones.
        m_store.SubmitStorage(CloudOperation::Insert, Echo(db, collection),
                              [this, db, collection, json] { return m_store.DoInsert(db, collection, json); },
                              std::move(callback));
    }
    void UpdateDocumentByDocId(const std::string& db, const std::string& collection, const std::string& docId,
                               const std::string& json, StorageCallback callback) override {
        m_store.SubmitStorage(CloudOperation::UpdateById, Echo(db, collection),
                              [this, db, collection, docId, json] { return m_store.DoUpdate(db, collection, docId, json); },
                              std::move(callback));
    }
    void FindDocumentById(const std::string& db, const std::string& collection, const std::string& docId,
                          StorageCallback callback) override {
        m_store.SubmitStorage(CloudOperation::FindById, Echo(db, collection),
                              [this, db, collection, docId] { return m_store.DoFindById(db, collection, docId); },
                              std::move(callback));
    }
    void FindDocumentByKeyValue(const std::string& db, const std::string& collection, const std::string& key,
                                const std::string& value, StorageCallback callback) override {
        m_store.SubmitStorage(CloudOperation::FindByKeyValue, Echo(db, collection),
                              [this, db, collection, key, value] {
                                  // Uses the query for several owners with a list of one, so both
                                  // calls share the same order, key rule and not-found reply.
                                  return m_store.DoFindByValues(db, collection, key, {value});
                              },
                              std::move(callback));
    }
    void FindDocumentsByQuery(const std::string& db, const std::string& collection, const std::string& key,
                              const std::vector<std::string>& values, int requestNumber,
                              StorageCallback callback) override {
        StorageReply echo = Echo(db, collection);
        // The number is set in two places. This echo serves replies that Submit makes itself, for
        // a fault or when offline; the task below sets it again because DoFindByValues builds its
        // own echo without it.
        echo.requestNumber = requestNumber;
        m_store.SubmitStorage(CloudOperation::FindByQuery, echo,
                              [this, db, collection, key, values, requestNumber] {
                                  StorageReply r = m_store.DoFindByValues(db, collection, key, values);
                                  r.requestNumber = requestNumber;
                                  return r;
                              },
                              std::move(callback));
    }

private:
    static StorageReply Echo(const std::string& db, const std::string& collection) {
        StorageReply r;
        r.dbName = db;
        r.collectionName = collection;
        return r;
    }
    SqliteCloudStore& m_store;
};

class SqliteCloudStore::ScoreBoardAdapter final : public ScoreBoardService {
public:
    explicit ScoreBoardAdapter(SqliteCloudStore& store) : m_store(store) {}

    void Initialize(const std::string& apiKey, const std::string& secretKey) override {
        std::lock_guard<std::mutex> lock(m_store.m_mutex);
        // The same field that the storage adapter's Initialize writes, so the later of the two
        // calls decides what ApiKey returns.
        m_store.m_apiKey = apiKey;
    }
    void SaveUserScore(const std::string& game, const std::string& userName, double value,
                       ScoreBoardCallback callback) override {
        m_store.SubmitScoreBoard(CloudOperation::SaveScore,
                                 [this, game, userName, value] { return m_store.DoSaveScore(game, userName, value); },
                                 std::move(callback));
    }
    void EditScoreValueById(const std::string& scoreId, double value, ScoreBoardCallback callback) override {
        m_store.SubmitScoreBoard(CloudOperation::EditScore,
                                 [this, scoreId, value] { return m_store.DoEditScore(scoreId, value); },
                                 std::move(callback));
    }
    void GetScoresByUser(const std::string& game, const std::string& userName,
                         ScoreBoardCallback callback) override {
        m_store.SubmitScoreBoard(CloudOperation::ScoresByUser,
                                 [this, game, userName] { return m_store.DoScoresByUser(game, userName); },
                                 std::move(callback));
    }
    void AttachDocuments(const std::string& db, const std::string& collection) override {
        // Only remembers the names. They apply to the GetTopNRankers calls made afterwards, until
        // they are replaced.
        std::lock_guard<std::mutex> lock(m_store.m_mutex);
        m_store.m_attachDb = db;
        m_store.m_attachCollection = collection;
    }
    void GetTopNRankers(const std::string& game, int count, ScoreBoardCallback callback) override {
        std::string db, collection;
        {
            // The names are copied when the call is made, so a later AttachDocuments does not
            // change a request already queued. The block releases the lock before
            // SubmitScoreBoard, whose path through Decide locks the same mutex and would otherwise
            // deadlock.
            std::lock_guard<std::mutex> lock(m_store.m_mutex);
            db = m_store.m_attachDb;
            collection = m_store.m_attachCollection;
        }
        m_store.SubmitScoreBoard(CloudOperation::TopRankers,
                                 [this, game, count, db, collection] {
                                     return m_store.DoTopRankers(game, count, db, collection);
                                 },
                                 std::move(callback));
    }
    void GetUserRanking(const std::string& game, const std::string& userName,
                        ScoreBoardCallback callback) override {
        m_store.SubmitScoreBoard(CloudOperation::UserRanking,
                                 [this, game, userName] { return m_store.DoUserRanking(game, userName); },
                                 std::move(callback));
    }

private:
    SqliteCloudStore& m_store;
};

// ---- the store ---------------------------------------------------------------------------------

std::string CloudStoreFile(const std::string& dataFolder, const std::string& setting, CloudStorePlace& place) {
    place = CloudStorePlace::DataFolder;
    // The folder and the name are joined as they are, so dataFolder must end with a slash.
    if (setting.empty()) return dataFolder + "online.sqlite";
    bool climbsOut = setting.front() == '/';
    // Looks at the setting piece by piece between slashes and stops at a piece that is exactly
    // "..". So "a/../b.sqlite" counts as elsewhere even though it ends up inside the folder, while
    // "..b.sqlite" does not.
    for (size_t from = 0; !climbsOut && from <= setting.size();) {
        size_t to = setting.find('/', from);
        if (to == std::string::npos) to = setting.size();
        climbsOut = setting.compare(from, to - from, "..") == 0;
        from = to + 1;
    }
    if (climbsOut) place = CloudStorePlace::Elsewhere;
    return setting.front() == '/' ? setting : dataFolder + setting;
}

SqliteCloudStore::SqliteCloudStore(const std::string& databasePath, CloudStorePlace place)
    : m_storage(std::make_unique<StorageAdapter>(*this)), m_scoreBoard(std::make_unique<ScoreBoardAdapter>(*this)) {
    std::random_device rd;
    // Set before the thread starts, because NewId reads and changes it on the worker without a
    // lock. The clock is mixed in so that the ids do not rest on random_device alone.
    m_idState = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The connection is opened, used and closed inside this one thread. The loop runs even when
    // opening failed and m_db is null: requests are still taken and answered with a failure
    // instead of waiting forever.
    m_worker = std::thread([this, databasePath, place] {
        sqlite3* db = OpenDatabase(databasePath, place);
        m_db = db;
        WorkerLoop();
        sqlite3_close(m_db);
        m_db = nullptr;
    });
    // The connection is opened on the worker; wait for it so that IsOpen answers truthfully.
    WaitUntilIdle();
    // The worker takes its first task only after OpenDatabase has returned and m_db is set. This
    // empty task therefore makes the second wait last until the outcome is known; an empty queue
    // alone would count as idle while the file is still being opened.
    RunOnWorker([] {});
    WaitUntilIdle();
}

SqliteCloudStore::~SqliteCloudStore() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        m_stop = true;
        m_tasks.clear();  // requests not yet run are dropped without replies
    }
    m_wake.notify_all();
    // A task already running finishes first, and it uses the store's members, so they must outlive
    // the join.
    if (m_worker.joinable()) m_worker.join();
    // Cleared only after the join, since the last task may still post a reply. The replies hold a
    // pointer to this store and must not run once it is gone.
    m_replies.Clear();
}

StorageService& SqliteCloudStore::Storage() { return *m_storage; }
ScoreBoardService& SqliteCloudStore::ScoreBoard() { return *m_scoreBoard; }

// May be called from any thread. There is one worker, so tasks run one at a time in the order
// queued, and waking one waiter is enough.
void SqliteCloudStore::RunOnWorker(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void SqliteCloudStore::WorkerLoop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
            // Tested before a task is taken, so a stop wins over work still in the queue.
            if (m_stop) return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
            // Counted under the same lock that removes the task. Otherwise WaitUntilIdle could see
            // an empty queue and nothing running while the task is about to start.
            ++m_running;
        }
        // Runs without the lock, because the task may take m_mutex itself and other threads must
        // be able to queue requests meanwhile.
        task();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
        }
        m_idle.notify_all();
    }
}

// Waits for the worker only, not for the delivery of replies. A task must not call it: the task
// itself counts as running, so it would wait for its own end.
void SqliteCloudStore::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stop || (m_tasks.empty() && m_running == 0); });
}

bool SqliteCloudStore::DeliverOne() { return m_replies.DeliverOne(); }

int SqliteCloudStore::RunUntilIdle(int maxFrames) {
    int frames = 0;
    while (frames < maxFrames) {
        // A task posts its reply before it stops counting as running. Once the worker is idle, the
        // replies of the finished requests are therefore already in m_replies, and none is
        // overlooked by the test below.
        WaitUntilIdle();
        if (m_replies.Waiting() == 0) {
            // No reply is waiting, so the loop ends unless another request has been queued since
            // the wait. These turns are not counted as frames.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_tasks.empty() && m_running == 0) break;
            continue;
        }
        // The callback may submit further requests; the next turn waits for those as well.
        // maxFrames ends a chain in which each reply asks for more.
        m_replies.DeliverOne();
        ++frames;
    }
    return frames;
}

// Requests submitted whose callback has not started yet. Seeding is not included, as it does not
// pass through Decide.
size_t SqliteCloudStore::Outstanding() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(m_undelivered);
}

// Read when a request is submitted, so requests already queued keep the state they started with.
void SqliteCloudStore::SetOffline(bool offline) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_offline = offline;
}

void SqliteCloudStore::InjectFault(CloudOperation operation, const CloudFault& fault, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each operation has its own queue, used up in order, one entry a request. With times = 2 the
    // next two requests of that operation get the fault and the third runs normally; zero or less
    // adds nothing.
    for (int i = 0; i < times; ++i) m_faults[static_cast<size_t>(operation)].push_back(fault);
}

void SqliteCloudStore::SetDelayFrames(CloudOperation operation, int frames) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delays[static_cast<size_t>(operation)] = frames < 0 ? 0 : frames;
}

std::string SqliteCloudStore::ApiKey() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_apiKey;
}

std::string SqliteCloudStore::UserName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userName;
}

// Takes everything that settles the fate of one request in a single locked step, on the caller's
// thread. Faults thus go to requests in the order they were made, however far behind the worker
// is. It also uses up a fault and counts the request, so it must be called exactly once for each.
SqliteCloudStore::Decision SqliteCloudStore::Decide(CloudOperation operation) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Decision d;
    const auto index = static_cast<size_t>(operation);
    d.offline = m_offline;
    d.delayFrames = m_delays[index];
    if (!m_faults[index].empty()) {
        d.fault.fault = m_faults[index].front();
        d.fault.active = true;
        m_faults[index].pop_front();
    }
    ++m_undelivered;
    return d;
}

// The common path of both services. work runs the query, fail builds a reply from a status and an
// error code, and corrupt rewrites the JSON texts in a finished reply. Apart from Decide, all of
// this happens on the worker; the callback runs at delivery.
template <class Reply>
void SqliteCloudStore::Submit(CloudOperation operation, std::function<Reply()> work,
                              std::function<Reply(int, int)> fail,
                              std::function<void(Reply&, std::string (*)(const std::string&))> corrupt,
                              std::function<void(const Reply&)> callback) {
    const Decision d = Decide(operation);
    RunOnWorker([this, d, work = std::move(work), fail = std::move(fail), corrupt = std::move(corrupt),
                 callback = std::move(callback)]() mutable {
        Reply reply;
        bool deliver = true;
        // Offline comes before any fault. The work is not run, so an insert or a score sent while
        // offline leaves no trace in the file.
        if (d.offline) {
            reply = fail(cloud_status::kNoAnswer, 0);
        } else if (!d.fault.active) {
            reply = work();
        } else {
            const CloudFault& f = d.fault.fault;
            switch (f.kind) {
            case CloudFault::Kind::TimeOut:
                // With executed set, the work is done but its result is thrown away. An insert
                // then leaves its row in the file although the caller is told there was no answer,
                // so a retry adds a second row.
                if (f.executed) work();
                reply = fail(cloud_status::kNoAnswer, 0);
                break;
            case CloudFault::Kind::NeverAnswer:
                if (f.executed) work();
                deliver = false;
                break;
            case CloudFault::Kind::ServerError:
                if (f.executed) work();
                reply = fail(cloud_status::kServerError, cloud_error::kServerError);
                break;
            case CloudFault::Kind::AppError:
                // The work is not run here, whatever executed says, so the store stays unchanged.
                reply = fail(cloud_status::kNotFound, f.appErrorCode);
                break;
            case CloudFault::Kind::MalformedReply:
                // The request really runs and keeps its status; only the JSON texts are spoiled. A
                // reply without documents, such as a not-found one, passes through unchanged.
                reply = work();
                corrupt(reply, &Malformed);
                break;
            case CloudFault::Kind::WrongTypes:
                reply = work();
                corrupt(reply, &WrongTypedText);
                break;
            }
        }
        // The callback is dropped without a call. The request must be taken off the count here, as
        // no delivery will do it, or Outstanding would never return to zero.
        if (!deliver) {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_undelivered;
            return;
        }
        m_replies.Post(
            [this, reply = std::move(reply), callback = std::move(callback)] {
                {
                    // The inner block frees the mutex before the callback, which may submit
                    // another request and so lock it again. The count goes down first, so inside
                    // the callback Outstanding no longer includes this request.
                    std::lock_guard<std::mutex> lock(m_mutex);
                    --m_undelivered;
                }
                if (callback) callback(reply);
            },
            d.delayFrames);
    });
}

void SqliteCloudStore::SubmitStorage(CloudOperation operation, StorageReply echo, std::function<StorageReply()> work,
                                     StorageCallback callback) {
    Submit<StorageReply>(
        operation, std::move(work),
        [echo = std::move(echo)](int status, int code) { return Failure(echo, status, code); },
        [](StorageReply& reply, std::string (*change)(const std::string&)) {
            // Only the text is changed; the document id stays right, so the caller can still tell
            // which document is spoiled.
            for (auto& doc : reply.documents) doc.json = change(doc.json);
        },
        std::move(callback));
}

void SqliteCloudStore::SubmitScoreBoard(CloudOperation operation, std::function<ScoreBoardReply()> work,
                                        ScoreBoardCallback callback) {
    Submit<ScoreBoardReply>(
        operation, std::move(work), [](int status, int code) { return ScoreFailure(status, code); },
        [](ScoreBoardReply& reply, std::string (*change)(const std::string&)) {
            // Attached documents are the only JSON in a score reply, and only DoTopRankers fills
            // them. For the other score operations the two spoiling faults leave the reply as it
            // is.
            for (auto& s : reply.scores)
                for (auto& doc : s.attachedDocuments) doc = change(doc);
        },
        std::move(callback));
}

// Goes straight to the worker, past Decide, so offline state, faults and delays do not touch
// seeding. It blocks until the row is written and returns the new id, or an empty string on
// failure. It must not be called from a worker task, which would wait for itself.
std::string SqliteCloudStore::SeedDocument(const std::string& db, const std::string& collection,
                                           const std::string& json) {
    std::promise<std::string> done;
    auto result = done.get_future();
    // Capturing by reference is possible because result.get() below keeps this frame alive until
    // the task has set the value.
    RunOnWorker([&] {
        StorageReply r = DoInsert(db, collection, json);
        done.set_value(r.Succeeded() && !r.documents.empty() ? r.documents.front().docId : std::string());
    });
    return result.get();
}

// Works like SeedDocument, with the same rule about the calling thread, and returns the score's
// id.
std::string SqliteCloudStore::SeedScore(const std::string& game, const std::string& userName, double value) {
    std::promise<std::string> done;
    auto result = done.get_future();
    RunOnWorker([&] {
        ScoreBoardReply r = DoSaveScore(game, userName, value);
        done.set_value(r.Succeeded() && !r.scores.empty() ? r.scores.front().scoreId : std::string());
    });
    return result.get();
}

// ---- worker bodies -----------------------------------------------------------------------------

std::string SqliteCloudStore::NewId() {
    // 24 lower-case hex digits, like the hosted store's object ids.
    static const char* kHex = "0123456789abcdef";
    std::mt19937_64 gen(m_idState);
    // The generator's first output becomes the seed for the next call, so successive ids start
    // from different states. No lock is held: this runs on the worker only.
    m_idState = gen();
    std::string id;
    for (int part = 0; part < 2; ++part) {
        std::uint64_t bits = gen();
        for (int i = 0; i < 12; ++i) {
            // Takes the lowest four bits first, so a draw of 0x2f gives "f2" and then ten zeros.
            // Two draws of 12 digits make the 24; the upper 16 bits of each draw are not used.
            id.push_back(kHex[bits & 15]);
            bits >>= 4;
        }
    }
    return id;
}

StorageReply SqliteCloudStore::DoInsert(const std::string& db, const std::string& collection, const std::string& json) {
    StorageReply echo;
    echo.dbName = db;
    echo.collectionName = collection;
    std::string owner;
    const bool hasOwner = OwnerOf(json, owner);
    const std::int64_t now = NowSeconds();
    // doc_id is UNIQUE, so an id already in use fails as a constraint error and a new one is
    // tried, up to four times. Any other error ends the loop at once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string id = NewId();
        Statement st(m_db,
                     "INSERT INTO documents(db, collection, doc_id, json, facebook_id, created, updated) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?)");
        // Preparing also fails when the database could not be opened, so every request on such a
        // store that reaches its query is told there was no answer.
        if (!st.ok()) return NoAnswer(echo);
        st.Bind(1, db).Bind(2, collection).Bind(3, id).Bind(4, json).Bind(6, now).Bind(7, now);
        // The owner is copied into a column of its own so that documents can be found by it
        // through the index. Without a textual facebookId the column is NULL, and the document can
        // be found only by its id.
        if (hasOwner) st.Bind(5, owner);
        else st.BindNull(5);
        const int rc = st.Step();
        if (rc == SQLITE_DONE) {
            StorageReply r = Success(echo);
            r.documents.push_back({json, id});
            return r;
        }
        if (rc != SQLITE_CONSTRAINT) break;  // a clash of ids: draw another
    }
    return NoAnswer(echo);
}

StorageReply SqliteCloudStore::DoUpdate(const std::string& db, const std::string& collection,
                                        const std::string& docId, const std::string& json) {
    StorageReply echo;
    echo.dbName = db;
    echo.collectionName = collection;
    std::string owner;
    // The owner is worked out again from the new text. If an update leaves out facebookId, the
    // column becomes NULL and a search by owner no longer finds the document.
    const bool hasOwner = OwnerOf(json, owner);
    Statement st(m_db,
                 "UPDATE documents SET json = ?, facebook_id = ?, updated = ? "
                 "WHERE doc_id = ? AND db = ? AND collection = ?");
    if (!st.ok()) return NoAnswer(echo);
    st.Bind(1, json).Bind(3, NowSeconds()).Bind(4, docId).Bind(5, db).Bind(6, collection);
    if (hasOwner) st.Bind(2, owner);
    else st.BindNull(2);
    if (st.Step() != SQLITE_DONE) return NoAnswer(echo);
    // Zero rows changed means no document has this id in this database and collection; an id from
    // another collection counts as missing too. Writing the same text again still counts as a
    // change, so it succeeds.
    if (sqlite3_changes(m_db) == 0) return Failure(echo, cloud_status::kNotFound, cloud_error::kNoDocument);
    StorageReply r = Success(echo);
    r.documents.push_back({json, docId});
    return r;
}

StorageReply SqliteCloudStore::DoFindById(const std::string& db, const std::string& collection,
                                          const std::string& docId) {
    StorageReply echo;
    echo.dbName = db;
    echo.collectionName = collection;
    Statement st(m_db, "SELECT json, doc_id FROM documents WHERE doc_id = ? AND db = ? AND collection = ?");
    if (!st.ok()) return NoAnswer(echo);
    st.Bind(1, docId).Bind(2, db).Bind(3, collection);
    // doc_id is unique, so there is at most one row and one step is enough.
    const int rc = st.Step();
    if (rc == SQLITE_ROW) {
        StorageReply r = Success(echo);
        r.documents.push_back({st.Text(0), st.Text(1)});
        return r;
    }
    if (rc == SQLITE_DONE) return Failure(echo, cloud_status::kNotFound, cloud_error::kNoDocument);
    return NoAnswer(echo);
}

StorageReply SqliteCloudStore::DoFindByValues(const std::string& db, const std::string& collection,
                                              const std::string& key, const std::vector<std::string>& values) {
    StorageReply echo;
    echo.dbName = db;
    echo.collectionName = collection;
    // Documents are indexed by their owner; that is the one key the game looks documents up by.
    if (key != "facebookId") return Failure(echo, cloud_status::kBadRequest, cloud_error::kBadRequest);
    // The values travel as one JSON array in a single parameter, which json_each unfolds into
    // rows. The SQL stays the same for any number of values. A value given twice does not return
    // its documents twice, and an empty list matches nothing and ends as kNoDocument.
    Json::Value list(Json::arrayValue);
    for (const auto& v : values) list.append(v);
    Statement st(m_db,
                 "SELECT json, doc_id FROM documents WHERE db = ? AND collection = ? "
                 "AND facebook_id IN (SELECT value FROM json_each(?)) ORDER BY seq");
    if (!st.ok()) return NoAnswer(echo);
    st.Bind(1, db).Bind(2, collection).Bind(3, Json::FastWriter().write(list));
    StorageReply r = Success(echo);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) r.documents.push_back({st.Text(0), st.Text(1)});
    // Rows read before an error are discarded, so the caller gets the full result or none.
    if (rc != SQLITE_DONE) return NoAnswer(echo);
    if (r.documents.empty()) return Failure(echo, cloud_status::kNotFound, cloud_error::kNoDocument);
    return r;
}

// Adds a row at each call and does not replace the user's earlier scores; the ranking queries pick
// the best one later. Clashing ids are redrawn as in DoInsert.
ScoreBoardReply SqliteCloudStore::DoSaveScore(const std::string& game, const std::string& user, double value) {
    const std::int64_t now = NowSeconds();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string id = NewId();
        Statement st(m_db, "INSERT INTO scores(game, user, score_id, value, created) VALUES(?, ?, ?, ?, ?)");
        if (!st.ok()) return ScoreFailure(cloud_status::kNoAnswer, 0);
        st.Bind(1, game).Bind(2, user).Bind(3, id).Bind(4, value).Bind(5, now);
        const int rc = st.Step();
        if (rc == SQLITE_DONE) {
            ScoreBoardReply r = ScoreSuccess();
            // The 0 is the rank, which only the two ranking queries work out.
            r.scores.push_back({user, 0, id, value, now, {}});
            return r;
        }
        if (rc != SQLITE_CONSTRAINT) break;
    }
    return ScoreFailure(cloud_status::kNoAnswer, 0);
}

ScoreBoardReply SqliteCloudStore::DoEditScore(const std::string& scoreId, double value) {
    Statement st(m_db, "UPDATE scores SET value = ? WHERE score_id = ?");
    if (!st.ok()) return ScoreFailure(cloud_status::kNoAnswer, 0);
    st.Bind(1, value).Bind(2, scoreId);
    if (st.Step() != SQLITE_DONE) return ScoreFailure(cloud_status::kNoAnswer, 0);
    // The score is looked up by its id alone, without game or user, so zero changes means that the
    // id is unknown.
    if (sqlite3_changes(m_db) == 0) return ScoreFailure(cloud_status::kNotFound, cloud_error::kScoreIdUnknown);
    // Read back because the caller passed only an id and a value, while the reply also needs the
    // user and the creation time. The time stays that of the first save.
    Statement read(m_db, "SELECT user, value, created FROM scores WHERE score_id = ?");
    read.Bind(1, scoreId);
    if (read.Step() != SQLITE_ROW) return ScoreFailure(cloud_status::kNoAnswer, 0);
    ScoreBoardReply r = ScoreSuccess();
    r.scores.push_back({read.Text(0), 0, scoreId, read.Real(1), read.Int(2), {}});
    return r;
}

// Returns all of the user's scores in the game, best first, so the front entry is the user's best.
// A user without scores gets kNoScores instead of an empty success.
ScoreBoardReply SqliteCloudStore::DoScoresByUser(const std::string& game, const std::string& user) {
    Statement st(m_db,
                 "SELECT score_id, value, created FROM scores WHERE game = ? AND user = ? "
                 "ORDER BY value DESC, seq ASC");
    if (!st.ok()) return ScoreFailure(cloud_status::kNoAnswer, 0);
    st.Bind(1, game).Bind(2, user);
    ScoreBoardReply r = ScoreSuccess();
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) r.scores.push_back({user, 0, st.Text(0), st.Real(1), st.Int(2), {}});
    if (rc != SQLITE_DONE) return ScoreFailure(cloud_status::kNoAnswer, 0);
    if (r.scores.empty()) return ScoreFailure(cloud_status::kNotFound, cloud_error::kNoScores);
    return r;
}

namespace {
// Each user's best score in a game, best first (earlier scores first on ties).
constexpr const char* kBestPerUser =
    "SELECT user, score_id, value, created FROM ("
    "  SELECT user, score_id, value, created, seq,"
    "         ROW_NUMBER() OVER (PARTITION BY user ORDER BY value DESC, seq ASC) AS pick"
    "  FROM scores WHERE game = ?) WHERE pick = 1 ORDER BY value DESC, seq ASC";
}  // namespace

std::vector<std::string> SqliteCloudStore::AttachedDocuments(const std::string& db, const std::string& collection,
                                                             const std::string& user) {
    std::vector<std::string> docs;
    // Without names set by AttachDocuments, rankings carry no documents.
    if (db.empty() || collection.empty()) return docs;
    Statement st(m_db, "SELECT json FROM documents WHERE db = ? AND collection = ? AND facebook_id = ? ORDER BY seq");
    // There is no failure reply here: if the query cannot be prepared or breaks off, the ranking
    // still goes out, with the documents read so far or none.
    st.Bind(1, db).Bind(2, collection).Bind(3, user);
    while (st.Step() == SQLITE_ROW) docs.push_back(st.Text(0));
    return docs;
}

ScoreBoardReply SqliteCloudStore::DoTopRankers(const std::string& game, int count, const std::string& attachDb,
                                               const std::string& attachCollection) {
    Statement st(m_db, kBestPerUser);
    if (!st.ok()) return ScoreFailure(cloud_status::kNoAnswer, 0);
    st.Bind(1, game);
    ScoreBoardReply r = ScoreSuccess();
    int rc;
    int rank = 0;
    // The step comes before the limit test, so a full list ends with a row in hand. With count = 2
    // and three users, the third step returns SQLITE_ROW, the rank test fails and the loop stops.
    while ((rc = st.Step()) == SQLITE_ROW && rank < count) {
        ++rank;
        r.scores.push_back({st.Text(0), rank, st.Text(1), st.Real(2), st.Int(3), {}});
    }
    // SQLITE_ROW therefore means that the limit was reached, and is no error. A game without
    // scores gives a success with an empty list, unlike DoUserRanking.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return ScoreFailure(cloud_status::kNoAnswer, 0);
    // One query for each ranked user, matching the score's user name with the document's owner.
    // Documents are found only when scores are saved under the same text as facebookId.
    for (auto& s : r.scores) s.attachedDocuments = AttachedDocuments(attachDb, attachCollection, s.userName);
    return r;
}

ScoreBoardReply SqliteCloudStore::DoUserRanking(const std::string& game, const std::string& user) {
    Statement st(m_db, kBestPerUser);
    if (!st.ok()) return ScoreFailure(cloud_status::kNoAnswer, 0);
    st.Bind(1, game);
    int rank = 0;
    int rc;
    // The rank is the position in the list of best scores, found by walking it from the top. With
    // ann 50, bob 70, ann 90 and cid 70 saved in that order, ann is 1, bob 2 and cid 3: equal
    // scores get different ranks, the earlier one first.
    while ((rc = st.Step()) == SQLITE_ROW) {
        ++rank;
        if (st.Text(0) == user) {
            ScoreBoardReply r = ScoreSuccess();
            r.scores.push_back({user, rank, st.Text(1), st.Real(2), st.Int(3), {}});
            return r;
        }
    }
    // Only a walk that reached the end proves that the user has no score; a walk cut short by an
    // error is reported as no answer.
    if (rc != SQLITE_DONE) return ScoreFailure(cloud_status::kNoAnswer, 0);
    return ScoreFailure(cloud_status::kNotFound, cloud_error::kNoScores);
}

}  // namespace platform
