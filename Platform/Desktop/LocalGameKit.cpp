#include "Platform/Desktop/LocalGameKit.h"

#include <sqlite3.h>

#include <future>
#include <memory>
#include <vector>

#include "Platform/Clock.h"
#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/DataFolder.h"
#include "Platform/Desktop/SqliteFile.h"
#include "Platform/MainThreadDispatcher.h"

namespace platform {
namespace {

const char* const kNotAvailable = "game centre not available";
const char* const kNotAuthenticated = "local player not authenticated";

// Prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(m_stmt); }
    bool ok() const { return m_ok; }
    void Bind(int i, const std::string& s) { sqlite3_bind_text(m_stmt, i, s.c_str(), -1, SQLITE_TRANSIENT); }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    int Step() { return sqlite3_step(m_stmt); }
    std::string Text(int col) {
        const unsigned char* t = sqlite3_column_text(m_stmt, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int col) { return sqlite3_column_int64(m_stmt, col); }
    double Real(int col) { return sqlite3_column_double(m_stmt, col); }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = false;
};

}  // namespace

LocalGameKit::LocalGameKit(std::string databasePath, bool available, std::string playerName)
    : m_path(std::move(databasePath)), m_available(available), m_playerName(std::move(playerName)) {}

LocalGameKit::~LocalGameKit() {
    // Every request made is run (its reply is dropped with the kit), so what was reported is stored.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    if (m_db) sqlite3_close(m_db);
}

void LocalGameKit::RunOnStoreThread(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (!m_thread.joinable()) m_thread = std::thread([this] { StoreThreadLoop(); });
    }
    m_wake.notify_one();
}

bool LocalGameKit::Stopping() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void LocalGameKit::StoreThreadLoop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
            if (m_tasks.empty()) return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

template <class Work, class Reply>
void LocalGameKit::Request(Work work, Reply reply) {
    MainThreadDispatcher::Instance().ExpectPost();
    RunOnStoreThread([this, alive = m_life.Watch(), work = std::move(work), reply = std::move(reply)]() mutable {
        auto result = work();
        // A kit on its way out still stores what was asked, but leaves no reply behind it.
        if (Stopping()) {
            MainThreadDispatcher::Instance().PostExpected(nullptr);
            return;
        }
        MainThreadDispatcher::Instance().PostExpected(
            [alive = std::move(alive), reply = std::move(reply), result = std::move(result)]() mutable {
                if (!alive.expired()) reply(result);
            });
    });
}

bool LocalGameKit::Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string LocalGameKit::Ready() {
    if (m_db) return "";
    // As the cloud store's: a file that is not a database, or whose structure is damaged, is kept
    // aside (reported once) and a new store is started, so the next start is clean.
    const DatabaseHead head = ReadDatabaseHead(m_path);
    if (head == DatabaseHead::NotAFile)
        return "cannot open the game centre store: " + m_path + " is " + engine::NonFileKind(m_path, true) + ", not a file";
    if (head == DatabaseHead::Other && !SetDamagedDatabaseAside(m_path, "not a database", "Game centre"))
        return "cannot open the game centre store: " + m_path + " is not a database";
    for (bool setAside = false;; setAside = true) {
        std::string error = Open();
        if (error.empty()) return "";
        const int code = m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN;
        sqlite3_close(m_db);
        m_db = nullptr;
        if (setAside || (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)) return error;
        if (!SetDamagedDatabaseAside(m_path, error, "Game centre")) return error;
    }
}

std::string LocalGameKit::Open() {
    MakePrivateFile(m_path);
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK)
        return std::string("cannot open the game centre store: ") + sqlite3_errmsg(m_db);
    sqlite3_busy_timeout(m_db, 200);
    // As the cloud store: the write-ahead log, synced at its checkpoints (the store's close) and
    // not at each commit, so that an achievement or a score reported in play holds no frame for a
    // sync. A crash keeps the store whole; a power loss may lose the last reports (the game
    // reports an achievement again when it finds the store behind its own saves). The synchronous level first: a new file's switch to the log
    // is its first write.
    Exec("PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL;");
    // The schema and the player's row in one transaction: one commit, not one a statement. A
    // failure leaves it open, and closing the store rolls it back.
    bool ok = Exec("BEGIN;"
                   "CREATE TABLE IF NOT EXISTS gc_player(player TEXT PRIMARY KEY, display_name TEXT NOT NULL);"
                   "CREATE TABLE IF NOT EXISTS gc_achievement(player TEXT NOT NULL, identifier TEXT NOT NULL,"
                   " percent REAL NOT NULL, PRIMARY KEY(player, identifier));"
                   "CREATE TABLE IF NOT EXISTS gc_score(player TEXT NOT NULL, category TEXT NOT NULL,"
                   " value INTEGER NOT NULL, date INTEGER NOT NULL, PRIMARY KEY(player, category));");
    if (ok) {
        // A name that did not change writes nothing, so a later launch commits without a sync.
        Statement s(m_db, "INSERT INTO gc_player(player, display_name) VALUES(?1, ?2)"
                          " ON CONFLICT(player) DO UPDATE SET display_name = excluded.display_name"
                          " WHERE display_name IS NOT excluded.display_name");
        ok = s.ok();
        if (ok) {
            s.Bind(1, std::string(kLocalPlayerId));
            s.Bind(2, m_playerName);
            ok = s.Step() == SQLITE_DONE;
        }
    }
    if (ok) ok = Exec("COMMIT;");
    if (!ok) return std::string("cannot prepare the game centre store: ") + sqlite3_errmsg(m_db);
    return "";
}

void LocalGameKit::Authenticate(GkErrorCallback done) {
    Request([this, available = m_available]() -> std::string { return available ? Ready() : kNotAvailable; },
            [this, done = std::move(done)](const std::string& error) {
                if (error.empty()) m_authenticated = true;
                if (done) done(error);
            });
}

namespace {

template <class Row>
struct Rows {
    std::string error;
    std::vector<Row> rows;
};

// Hands a query's rows, or its error, to a list callback.
template <class Row, class Callback>
auto ListReply(Callback done) {
    return [done = std::move(done)](const Rows<Row>& answer) {
        if (!done) return;
        if (answer.error.empty())
            done(answer.rows, "");
        else
            done(std::nullopt, answer.error);
    };
}

auto ErrorReply(GkErrorCallback done) {
    return [done = std::move(done)](const std::string& error) {
        if (done) done(error);
    };
}

}  // namespace

void LocalGameKit::LoadAchievements(GkAchievementsCallback done) {
    Request(
        [this, authenticated = m_authenticated] {
            Rows<GkAchievement> answer;
            answer.error = authenticated ? Ready() : kNotAuthenticated;
            if (!answer.error.empty()) return answer;
            Statement s(m_db, "SELECT identifier, percent FROM gc_achievement WHERE player = ?1 ORDER BY identifier");
            if (!s.ok()) {
                answer.error = sqlite3_errmsg(m_db);
                return answer;
            }
            s.Bind(1, std::string(kLocalPlayerId));
            int rc;
            while ((rc = s.Step()) == SQLITE_ROW) answer.rows.push_back({s.Text(0), s.Real(1)});
            if (rc != SQLITE_DONE) answer.error = sqlite3_errmsg(m_db);
            return answer;
        },
        ListReply<GkAchievement>(std::move(done)));
}

void LocalGameKit::ReportAchievement(const GkAchievement& achievement, GkErrorCallback done) {
    Request(
        [this, authenticated = m_authenticated, achievement] {
            std::string error = authenticated ? Ready() : kNotAuthenticated;
            if (!error.empty()) return error;
            Statement s(m_db, "INSERT INTO gc_achievement(player, identifier, percent) VALUES(?1, ?2, ?3)"
                              " ON CONFLICT(player, identifier) DO UPDATE SET percent = MAX(percent, excluded.percent)");
            if (s.ok()) {
                s.Bind(1, std::string(kLocalPlayerId));
                s.Bind(2, achievement.identifier);
                s.Bind(3, achievement.percentComplete);
            }
            if (!s.ok() || s.Step() != SQLITE_DONE) error = sqlite3_errmsg(m_db);
            return error;
        },
        ErrorReply(std::move(done)));
}

void LocalGameKit::ResetAchievements(GkErrorCallback done) {
    Request(
        [this, authenticated = m_authenticated] {
            std::string error = authenticated ? Ready() : kNotAuthenticated;
            if (!error.empty()) return error;
            Statement s(m_db, "DELETE FROM gc_achievement WHERE player = ?1");
            if (s.ok()) s.Bind(1, std::string(kLocalPlayerId));
            if (!s.ok() || s.Step() != SQLITE_DONE) error = sqlite3_errmsg(m_db);
            return error;
        },
        ErrorReply(std::move(done)));
}

void LocalGameKit::ReportScore(const std::string& category, int64_t value, GkErrorCallback done) {
    // The date is the moment of the report, not of its turn on the store's thread.
    const int64_t date = static_cast<int64_t>(Clock().Now());
    Request(
        [this, authenticated = m_authenticated, category, value, date] {
            std::string error = authenticated ? Ready() : kNotAuthenticated;
            if (!error.empty()) return error;
            Statement s(m_db, "INSERT INTO gc_score(player, category, value, date) VALUES(?1, ?2, ?3, ?4)"
                              " ON CONFLICT(player, category) DO UPDATE SET value = excluded.value, date = excluded.date"
                              " WHERE excluded.value > gc_score.value");
            if (s.ok()) {
                s.Bind(1, std::string(kLocalPlayerId));
                s.Bind(2, category);
                s.Bind(3, value);
                s.Bind(4, date);
            }
            if (!s.ok() || s.Step() != SQLITE_DONE) error = sqlite3_errmsg(m_db);
            return error;
        },
        ErrorReply(std::move(done)));
}

void LocalGameKit::LoadScores(const std::string& category, int /*playerScope*/, int /*timeScope*/, int first,
                              int count, GkScoresCallback done) {
    Request(
        [this, authenticated = m_authenticated, category, first, count] {
            Rows<GkScore> answer;
            answer.error = authenticated ? Ready() : kNotAuthenticated;
            if (!answer.error.empty()) return answer;
            // Everybody, all time: the local store keeps one best score per player.
            Statement s(m_db, "SELECT player, value FROM gc_score WHERE category = ?1 ORDER BY value DESC, date ASC");
            if (!s.ok()) {
                answer.error = sqlite3_errmsg(m_db);
                return answer;
            }
            s.Bind(1, category);
            int rank = 0, rc;
            while ((rc = s.Step()) == SQLITE_ROW) {
                ++rank;
                if (rank >= first && rank < first + count) answer.rows.push_back({s.Text(0), rank, s.Int(1)});
            }
            if (rc != SQLITE_DONE) answer.error = sqlite3_errmsg(m_db);
            return answer;
        },
        ListReply<GkScore>(std::move(done)));
}

void LocalGameKit::LoadPlayers(const std::vector<std::string>& playerIds, GkPlayersCallback done) {
    Request(
        [this, authenticated = m_authenticated, playerIds] {
            Rows<GkPlayer> answer;
            answer.error = authenticated ? Ready() : kNotAuthenticated;
            if (!answer.error.empty()) return answer;
            for (const std::string& id : playerIds) {
                Statement one(m_db, "SELECT display_name FROM gc_player WHERE player = ?1");
                if (!one.ok()) {
                    answer.error = sqlite3_errmsg(m_db);
                    break;
                }
                one.Bind(1, id);
                if (one.Step() == SQLITE_ROW) answer.rows.push_back({id, one.Text(0)});
            }
            return answer;
        },
        ListReply<GkPlayer>(std::move(done)));
}

bool LocalGameKit::SeedPlayer(const std::string& playerId, const std::string& displayName,
                              const std::string& category, int64_t value) {
    const int64_t date = static_cast<int64_t>(Clock().Now());
    // In turn with the requests made before it; the caller waits for the answer.
    std::packaged_task<bool()> seed([&] {
        if (!Ready().empty()) return false;
        Statement p(m_db, "INSERT OR REPLACE INTO gc_player(player, display_name) VALUES(?1, ?2)");
        Statement s(m_db, "INSERT OR REPLACE INTO gc_score(player, category, value, date) VALUES(?1, ?2, ?3, ?4)");
        if (!p.ok() || !s.ok()) return false;
        p.Bind(1, playerId);
        p.Bind(2, displayName);
        s.Bind(1, playerId);
        s.Bind(2, category);
        s.Bind(3, value);
        s.Bind(4, date);
        return p.Step() == SQLITE_DONE && s.Step() == SQLITE_DONE;
    });
    std::future<bool> seeded = seed.get_future();
    RunOnStoreThread([&seed] { seed(); });
    return seeded.get();
}

}  // namespace platform
