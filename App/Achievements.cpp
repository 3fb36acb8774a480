/*
 * Passes the game's achievement and leaderboard requests on to the game-centre manager, which
 * exists only after Init has found a game centre; until then those calls fall through. Score
 * loading takes its own path: an open Facebook session answers first, and otherwise the manager's
 * client is asked directly. That second path chains two requests, scores and then players, and
 * joins their answers by player id before the page gets its rows.
 */
#include "App/Achievements.h"

#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/LeaderboardService.h"
#include "Game/Texts/TextManager.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/ServiceClients.h"

namespace app {
namespace {

const std::string& CannotLoad() { return game::TextManager::Instance().Text(1, 37); }
const std::string& NoScoresYet() { return game::TextManager::Instance().Text(1, 36); }

}  // namespace

void Achievements::Init() {
    if (GameCenterManager::IsGameCenterAvailable())
        m_manager = std::make_unique<GameCenterManager>(*platform::Clients().gameKit);
}

void Achievements::SubmitAchievement(const game::AchievementDesc& entry, bool retry) {
    if (!m_manager) return;
    AchievementSubmission submission;
    // Text 0 of the entry serves as the identifier; an entry without one leaves the submission's
    // identifier as constructed.
    auto identifier = entry.texts.find(0);
    if (identifier != entry.texts.end()) submission.identifier = identifier->second;
    submission.progress = game::GameAchievements::Instance().GetProgress(entry.id);
    submission.threshold = entry.threshold;
    submission.cumulative = entry.cumulative;
    m_manager->SubmitAchievement(submission, retry);
}

void Achievements::LoadAchievements() {
    if (m_manager) m_manager->LoadAchievements();
}

void Achievements::ResetAchievements() {
    if (m_manager) m_manager->ResetAchievements();
}

void Achievements::ShowAchievements() {
    if (m_manager) m_manager->ShowAchievements();
}

void Achievements::SubmitScore(const std::string& leaderboard, int score, bool retry) {
    if (m_manager) m_manager->SubmitScore(leaderboard, score, retry);
}

void Achievements::ShowLeaderboards() {
    if (m_manager) m_manager->ShowLeaderboards();
}

void Achievements::LoadScores(game::ScoresCallback result, game::ScoresErrorCallback error) {
    game::IFacebook* facebook = game::IFacebook::Instance();
    // The callbacks are moved into the request here, so the return below must stay: the code after
    // it would be using emptied functions.
    if (facebook && facebook->IsOpen()) {
        game::LeaderboardService::Instance().RequestScores(std::move(result), std::move(error));
        return;
    }
    // The reply callbacks hold this plain pointer and not the bridge, so the client has to outlive
    // its pending requests.
    platform::IGameKitClient* client = m_manager ? &m_manager->Client() : nullptr;
    if (!client || !client->IsLocalPlayerAuthenticated()) {
        // Answers reach the page on the main loop, never inside this call.
        platform::PostToMainThread([error] {
            if (error) error(CannotLoad());
        });
        return;
    }
    // Kept by value because the answer arrives later, when each row is compared with it to mark
    // the player's own score.
    const std::string localPlayer = client->LocalPlayerId();
    // The last argument is a count, not a rank: 20 - 1 + 1 = 20 rows, starting at rank 1.
    client->LoadScores(
        game::LeaderboardService::kGameCenterBoard, 0, 2, kFirstRank, kLastRank - kFirstRank + 1,
        [client, localPlayer, result, error](const std::optional<std::vector<platform::GkScore>>& scores,
                                             const std::string& scoresError) {
            if (!scoresError.empty()) {
                if (error) error(CannotLoad());
                return;
            }
            if (!scores) return;
            if (scores->empty()) {
                if (error) error(NoScoresYet());
                return;
            }
            // Until the second answer arrives, a row's name field holds the player id, which is
            // the key for the join below.
            std::vector<game::Score> rows;
            std::vector<std::string> ids;
            for (const platform::GkScore& s : *scores) {
                rows.push_back({s.playerId, s.rank, static_cast<int>(s.value), s.playerId == localPlayer});
                ids.push_back(s.playerId);
            }
            client->LoadPlayers(ids, [rows, result, error](const std::optional<std::vector<platform::GkPlayer>>& players,
                                                           const std::string& playersError) {
                if (!playersError.empty()) {
                    if (error) error(CannotLoad());
                    return;
                }
                if (!players) return;
                std::vector<game::Score> named;
                // The list follows the order of the players' answer, not of the ranks, and a score
                // whose player is missing from that answer is dropped.
                for (const platform::GkPlayer& player : *players)
                    for (const game::Score& row : rows)
                        if (row.name == player.playerId)
                            named.push_back({player.displayName, row.rank, row.score, row.own});
                if (result) result(named);
            });
        });
}

}  // namespace app
