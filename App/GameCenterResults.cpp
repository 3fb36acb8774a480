/*
 * Turns the game-centre manager's callbacks into calls on the achievement and leaderboard
 * singletons, keeping no state itself. A failed score submission or load stops here, while a
 * failed achievement submission is still passed on with its failure flag set.
 */
#include "App/GameCenterResults.h"

#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/LeaderboardService.h"

namespace app {

void GameCenterResults::AchievementSubmitted(const platform::GkAchievement* achievement, const std::string& error) {
    // A failed load before the submission has no achievement: the store is saved all the same.
    game::GameAchievements::Instance().OnGameCenterAchievementSubmitted(!error.empty() || !achievement,
                                                                       achievement ? achievement->identifier : "");
}

void GameCenterResults::ScoreSubmitted(const std::string& category, int64_t /*value*/, const std::string& error) {
    // A category of 511 bytes goes on; one of 512 returns here without the leaderboard service
    // hearing of it.
    if (!error.empty() || category.size() > kMaxIdentifierBytes) return;
    game::LeaderboardService::Instance().OnGameCenterScoreSubmitted();
}

void GameCenterResults::AchievementsLoaded(const GkAchievementCache* achievements, const std::string& error) {
    if (!error.empty() || !achievements) return;
    std::map<std::string, double> percents;
    for (const auto& [identifier, achievement] : *achievements) percents.emplace(identifier, achievement.percentComplete);
    game::GameAchievements::Instance().OnGameCenterAchievementsLoaded(false, percents);
    // Runs only after a load without error and after the merge; an empty cache still triggers it.
    game::LeaderboardService::Instance().RetryGameCenterSubmit();
}

}  // namespace app
