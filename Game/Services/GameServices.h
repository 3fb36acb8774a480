#pragma once
// The game-centre services as the game sees them: achievements and leaderboards, held by
// GameServices once the platform service has started them (both null before that).
#include <functional>
#include <string>
#include <vector>

namespace game {

struct AchievementDesc;

// One row of the leaderboard page.
struct Score {
    std::string name;  // display name
    int rank = 0;      // 1-based
    int score = 0;
    bool own = false;  // the player's own row

    bool operator==(const Score&) const = default;
};

using ScoresCallback = std::function<void(const std::vector<Score>&)>;
using ScoresErrorCallback = std::function<void(const std::string&)>;

class IAchievements {
public:
    virtual ~IAchievements() = default;
    virtual void SubmitAchievement(const AchievementDesc& entry, bool retry) = 0;
    virtual void LoadAchievements() = 0;
    virtual void ResetAchievements() = 0;
    virtual void ShowAchievements() = 0;
    // The entries reported in one pass (nothing to do with them on this platform).
    virtual void OnReportsFlushed(const std::vector<const AchievementDesc*>& reported) {}
};

class ILeaderboards {
public:
    virtual ~ILeaderboards() = default;
    virtual void SubmitScore(const std::string& leaderboard, int score, bool retry) = 0;
    // Later, on the main thread, exactly one of the two callbacks runs (or none when the
    // answer carried nothing).
    virtual void LoadScores(ScoresCallback result, ScoresErrorCallback error) = 0;
    virtual void ShowLeaderboards() = 0;
};

class GameServices {
public:
    static GameServices& Instance();
    // Stores both (either may be null). Not owned.
    static void Set(IAchievements* achievements, ILeaderboards* leaderboards);
    // Resets the player's game-centre achievements when an achievements service is stored.
    static void ResetAchievements();

    IAchievements* Achievements() const { return m_achievements; }
    ILeaderboards* Leaderboards() const { return m_leaderboards; }

private:
    IAchievements* m_achievements = nullptr;
    ILeaderboards* m_leaderboards = nullptr;
};

}  // namespace game
