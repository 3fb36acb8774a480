#pragma once
// Desktop game centre: one local player (named after the desktop user, or the "player_name"
// setting), achievements and best scores kept in an SQLite file in the data folder. Other
// players exist only when seeded. The built-in views do not exist. Every completion is
// delivered at a later frame through the main-thread dispatcher.
//
// The store's work (opening it, which makes the file and syncs it on a first launch, and every
// query and report) runs on a thread of its own, one request after another in the order asked, so
// that no frame holds a sync or waits for one. Each reply is posted to the dispatcher when its work
// is done, so the replies come in the order of the requests; the dispatcher counts the ones still
// working as pending (RunUntilIdle waits for them).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/LifeToken.h"
#include "Platform/Services/GameKitClient.h"

struct sqlite3;

namespace platform {

class LocalGameKit final : public IGameKitClient {
public:
    static constexpr const char* kLocalPlayerId = "G:local";

    LocalGameKit(std::string databasePath, bool available, std::string playerName);
    ~LocalGameKit() override;
    LocalGameKit(const LocalGameKit&) = delete;
    LocalGameKit& operator=(const LocalGameKit&) = delete;

    bool IsAvailable() const override { return m_available; }
    bool IsLocalPlayerAuthenticated() const override { return m_authenticated; }
    std::string LocalPlayerId() const override { return m_authenticated ? kLocalPlayerId : ""; }
    void Authenticate(GkErrorCallback done) override;
    void LoadAchievements(GkAchievementsCallback done) override;
    void ReportAchievement(const GkAchievement& achievement, GkErrorCallback done) override;
    void ResetAchievements(GkErrorCallback done) override;
    void ReportScore(const std::string& category, int64_t value, GkErrorCallback done) override;
    void LoadScores(const std::string& category, int playerScope, int timeScope, int first, int count,
                    GkScoresCallback done) override;
    void LoadPlayers(const std::vector<std::string>& playerIds, GkPlayersCallback done) override;
    bool CreateAchievementsView() override { return false; }
    bool CreateLeaderboardView() override { return false; }

    // Adds another player with a best score (development and tests). Returns false on failure.
    bool SeedPlayer(const std::string& playerId, const std::string& displayName, const std::string& category,
                    int64_t value);

private:
    // Runs `work` on the store's thread after the requests before it; `reply` gets its result on the
    // main thread at a later frame, through the dispatcher.
    template <class Work, class Reply>
    void Request(Work work, Reply reply);
    void RunOnStoreThread(std::function<void()> task);
    void StoreThreadLoop();
    bool Stopping();

    // Store thread only below, up to m_db.
    // Opens the database on first use; returns an error text, empty when ready.
    std::string Ready();
    // Opens and prepares the database once; the reason when it cannot (the handle then stays for
    // its error code).
    std::string Open();
    bool Exec(const char* sql);

    std::string m_path;
    bool m_available;
    std::string m_playerName;
    bool m_authenticated = false;
    sqlite3* m_db = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stop = false;
    std::thread m_thread;  // started by the first request
    LifeToken m_life;
};

}  // namespace platform
