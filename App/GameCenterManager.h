#pragma once
// Talks to the game-centre client for the game: local-player sign-in, achievements with a
// cache of what the game centre already holds, scores, players and the two built-in views.
// It never calls the game: every result goes to its delegate, always on the main thread and
// never inside the call that asked.
#include <map>
#include <optional>
#include <string>

#include "Platform/LifeToken.h"
#include "Platform/Services/GameKitClient.h"

namespace app {

using GkAchievementCache = std::map<std::string, platform::GkAchievement>;

// Every method is optional: the defaults do nothing. `error` is empty on success.
class GameCenterManagerDelegate {
public:
    virtual ~GameCenterManagerDelegate() = default;
    virtual void ProcessGameCenterAuth(const std::string& error) {}
    virtual void ScoreReported(const std::string& error) {}
    virtual void ReloadScoresComplete(const std::optional<platform::GkScore>& top, const std::string& error) {}
    // `achievement` is null when the cache could not be loaded first.
    virtual void AchievementSubmitted(const platform::GkAchievement* achievement, const std::string& error) {}
    virtual void ScoreSubmitted(const std::string& category, int64_t value, const std::string& error) {}
    // `achievements` is null on error.
    virtual void AchievementsLoaded(const GkAchievementCache* achievements, const std::string& error) {}
    virtual void AchievementResetResult(const std::string& error) {}
    virtual void ShowAchievementsProcess() {}
    virtual void ShowLeaderboardsProcess() {}
    virtual void MappedPlayerIdToPlayer(const platform::GkPlayer* player, const std::string& error) {}
};

// What an achievement submission needs of the game's record.
struct AchievementSubmission {
    std::optional<std::string> identifier;  // the game-centre identifier, when the record has one
    float progress = 0.0f;                  // the player's progress (metres, points or kills)
    int threshold = 1;                      // progress at which it is complete
    bool cumulative = false;
};

class GameCenterManager {
public:
    explicit GameCenterManager(platform::IGameKitClient& client) : m_client(client) {}
    GameCenterManager(const GameCenterManager&) = delete;
    GameCenterManager& operator=(const GameCenterManager&) = delete;

    // Whether the game centre exists on this device (a client is installed and available).
    static bool IsGameCenterAvailable();

    void SetDelegate(GameCenterManagerDelegate* delegate) { m_delegate = delegate; }
    GameCenterManagerDelegate* Delegate() const { return m_delegate; }

    void AuthenticateLocalUser();
    void LoadAchievements();
    void SubmitAchievement(const AchievementSubmission& submission, bool tryConnection);
    void ResetAchievements();
    void SubmitScore(const std::string& category, int score, bool tryConnection);
    void ReloadHighScoresForCategory(const std::string& category);
    void ReportScore(int64_t score, const std::string& category);
    void MapPlayerIdToPlayer(const std::string& playerId);
    void ShowAchievements();
    void ShowLeaderboards();

    bool ConnectionFailed() const { return m_connectionFailed; }
    const std::optional<GkAchievementCache>& Cache() const { return m_cache; }
    platform::IGameKitClient& Client() const { return m_client; }

    // Percent = progress x 100 / threshold, truncated (what a submission reports).
    static int PercentOf(float progress, int threshold);

private:
    // Runs `call(delegate)` at a later frame when a delegate is set then.
    template <class F>
    void CallDelegateOnMainThread(F call);
    static GkAchievementCache MakeCache(const std::optional<std::vector<platform::GkAchievement>>& list);

    platform::IGameKitClient& m_client;
    std::optional<GkAchievementCache> m_cache;
    bool m_connectionFailed = false;
    GameCenterManagerDelegate* m_delegate = nullptr;
    platform::LifeToken m_life;
};

}  // namespace app
