#pragma once
// The game-centre client: the local player, achievements, leaderboard scores, players and
// the two built-in views. Every completion arrives later (never inside the call); `error`
// is empty when the call succeeded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct GkAchievement {
    std::string identifier;
    double percentComplete = 0.0;
};

struct GkScore {
    std::string playerId;
    int rank = 0;  // 1-based
    int64_t value = 0;
};

struct GkPlayer {
    std::string playerId;
    std::string displayName;
};

using GkErrorCallback = std::function<void(const std::string& error)>;
// The list is absent when the answer carried none.
using GkAchievementsCallback =
    std::function<void(const std::optional<std::vector<GkAchievement>>& achievements, const std::string& error)>;
using GkScoresCallback =
    std::function<void(const std::optional<std::vector<GkScore>>& scores, const std::string& error)>;
using GkPlayersCallback =
    std::function<void(const std::optional<std::vector<GkPlayer>>& players, const std::string& error)>;

class IGameKitClient {
public:
    virtual ~IGameKitClient() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool IsLocalPlayerAuthenticated() const = 0;
    virtual std::string LocalPlayerId() const = 0;
    virtual void Authenticate(GkErrorCallback done) = 0;
    virtual void LoadAchievements(GkAchievementsCallback done) = 0;
    virtual void ReportAchievement(const GkAchievement& achievement, GkErrorCallback done) = 0;
    virtual void ResetAchievements(GkErrorCallback done) = 0;
    virtual void ReportScore(const std::string& category, int64_t value, GkErrorCallback done) = 0;
    // playerScope 0 = everybody; timeScope 2 = all time; ranks first .. first + count - 1.
    virtual void LoadScores(const std::string& category, int playerScope, int timeScope, int first, int count,
                            GkScoresCallback done) = 0;
    virtual void LoadPlayers(const std::vector<std::string>& playerIds, GkPlayersCallback done) = 0;
    // Whether the built-in view could be created (the desktop has none).
    virtual bool CreateAchievementsView() = 0;
    virtual bool CreateLeaderboardView() = 0;
};

}  // namespace platform
