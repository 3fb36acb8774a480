#pragma once
// Desktop game centre: one local player (named after the desktop user, or the "player_name"
// setting), achievements and best scores kept in an SQLite file in the data folder. Other
// players exist only when seeded. The built-in views do not exist. Every completion is
// delivered at a later frame through the main-thread dispatcher.
#include <string>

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
    // Opens the database on first use; returns an error text, empty when ready.
    std::string Ready();
    // Opens and prepares the database once; the reason when it cannot (the handle then stays for
    // its error code).
    std::string Open();
    bool Exec(const char* sql);
    template <class F>
    void Deliver(F&& f);

    std::string m_path;
    bool m_available;
    std::string m_playerName;
    bool m_authenticated = false;
    sqlite3* m_db = nullptr;
    LifeToken m_life;
};

}  // namespace platform
