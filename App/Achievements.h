#pragma once
// The game-centre bridge: the achievements and leaderboards services of the game on top of
// the game-centre manager. Without a game centre it has no manager and every operation
// does nothing (the leaderboard page then hears that the leaderboards cannot be loaded).
#include <memory>

#include "App/GameCenterManager.h"
#include "Game/Services/GameServices.h"

namespace app {

class Achievements final : public game::IAchievements, public game::ILeaderboards {
public:
    static constexpr int kFirstRank = 1;
    static constexpr int kLastRank = 20;

    // Creates the manager only when a game centre is available.
    void Init();
    GameCenterManager* Manager() const { return m_manager.get(); }

    void SubmitAchievement(const game::AchievementDesc& entry, bool retry) override;
    void LoadAchievements() override;
    void ResetAchievements() override;
    void ShowAchievements() override;

    void SubmitScore(const std::string& leaderboard, int score, bool retry) override;
    void LoadScores(game::ScoresCallback result, game::ScoresErrorCallback error) override;
    void ShowLeaderboards() override;

private:
    std::unique_ptr<GameCenterManager> m_manager;
};

}  // namespace app
