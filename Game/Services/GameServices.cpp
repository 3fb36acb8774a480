#include "Game/Services/GameServices.h"

namespace game {

GameServices& GameServices::Instance() {
    static GameServices holder;
    return holder;
}

void GameServices::Set(IAchievements* achievements, ILeaderboards* leaderboards) {
    GameServices& holder = Instance();
    holder.m_achievements = achievements;
    holder.m_leaderboards = leaderboards;
}

void GameServices::ResetAchievements() {
    if (IAchievements* achievements = Instance().m_achievements) achievements->ResetAchievements();
}

}  // namespace game
