#pragma once
// What the application does with the game-centre manager's results (the application
// controller's game-centre callbacks): confirmed achievements and scores clear their pending
// marks, and loaded percentages are merged into the achievements, after which a pending
// leaderboard score is submitted again. Main thread only.
#include "App/GameCenterManager.h"

namespace app {

class GameCenterResults : public GameCenterManagerDelegate {
public:
    // Identifiers and categories longer than this many UTF-8 bytes do not fit the platform's
    // 512-byte buffers and are ignored.
    static constexpr size_t kMaxIdentifierBytes = 511;

    void AchievementSubmitted(const platform::GkAchievement* achievement, const std::string& error) override;
    void ScoreSubmitted(const std::string& category, int64_t value, const std::string& error) override;
    void AchievementsLoaded(const GkAchievementCache* achievements, const std::string& error) override;
};

}  // namespace app
