#include "Game/Services/GameServices.h"

#include "Engine/Base/ProgramState.h"

namespace game {
namespace {

// Not owned: whoever stored them takes them back when it goes; one that forgets would leave the
// next test pointers to nothing.
const bool kResetRegistered =
    engine::ProgramState::AddReset("services: game centre", engine::StateScope::kProcess, [] { GameServices::Set(nullptr, nullptr); });

}  // namespace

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
