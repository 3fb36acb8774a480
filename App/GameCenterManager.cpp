/*
 * Passes game-centre requests to the client and posts the outcomes to the delegate on the main
 * thread. The client callbacks capture this, so each first checks a watch on m_life and gives up
 * once the manager is gone. Achievement submissions need the cache that a successful load fills,
 * and are compared with it so that only gains are sent. The connection flag holds the latest
 * outcome of sign-in, achievement loading or SubmitScore, and holds back later submissions that do
 * not ask to try again.
 */
#include "App/GameCenterManager.h"

#include <cmath>
#include <limits>

#include "App/DesktopNotice.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/ServiceClients.h"

namespace app {
namespace {
constexpr int kEverybody = 0;
constexpr int kAllTime = 2;
}  // namespace

// Static, so it can be asked before a manager exists; it looks at the installed client, not
// m_client.
bool GameCenterManager::IsGameCenterAvailable() {
    platform::IGameKitClient* client = platform::Clients().gameKit;
    return client && client->IsAvailable();
}

// The delegate is read when the posted call runs, so one replaced or cleared in the meantime is
// respected. The watch must be tested first, because m_delegate is itself part of the manager.
template <class F>
void GameCenterManager::CallDelegateOnMainThread(F call) {
    platform::PostToMainThread([this, alive = m_life.Watch(), call = std::move(call)]() mutable {
        if (!alive.expired() && m_delegate) call(*m_delegate);
    });
}

// A missing list gives an empty cache, which still counts as loaded. If an identifier occurs
// twice, the first entry is kept.
GkAchievementCache GameCenterManager::MakeCache(const std::optional<std::vector<platform::GkAchievement>>& list) {
    GkAchievementCache cache;
    if (list)
        for (const auto& a : *list) cache.emplace(a.identifier, a);
    return cache;
}

// Progress 45 of 60 gives 75, and 199 of 200 gives 99, because truncation never rounds up to
// complete. With threshold 0, progress 0 is NaN and gives 0, while progress 5 is infinite and
// gives the largest int.
int GameCenterManager::PercentOf(float progress, int threshold) {
    float percent = progress * 100.0f / static_cast<float>(threshold);
    // A zero threshold or a runaway progress must not turn into an undefined conversion.
    if (std::isnan(percent)) return 0;
    // As a float the largest int rounds up to 2147483648, which no longer fits an int, so equality
    // has to be caught too.
    if (percent >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (percent <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(percent);
}

// When the player is already signed in, nothing is requested and the delegate hears nothing.
void GameCenterManager::AuthenticateLocalUser() {
    if (m_client.IsLocalPlayerAuthenticated()) return;
    m_client.Authenticate([this, alive = m_life.Watch()](const std::string& error) {
        if (alive.expired()) return;
        m_connectionFailed = !error.empty();
        CallDelegateOnMainThread([error](GameCenterManagerDelegate& d) { d.ProcessGameCenterAuth(error); });
        // Runs after a failed sign-in as well; without a cache, the load's own outcome then
        // replaces the connection flag.
        LoadAchievements();
    });
}

void GameCenterManager::LoadAchievements() {
    if (m_cache) {
        // The posted call runs later, when m_cache may have changed or been reset, so it carries
        // its own copy.
        GkAchievementCache copy = *m_cache;
        CallDelegateOnMainThread([copy](GameCenterManagerDelegate& d) { d.AchievementsLoaded(&copy, ""); });
        return;
    }
    m_client.LoadAchievements([this, alive = m_life.Watch()](const auto& list, const std::string& error) {
        if (alive.expired()) return;
        m_connectionFailed = !error.empty();
        // A failed load leaves the cache as it was, so a later request asks the client again.
        if (error.empty()) m_cache = MakeCache(list);
        std::optional<GkAchievementCache> answer;
        if (error.empty()) answer = *m_cache;
        // The pointer given to the delegate refers to the copy inside this closure and is valid
        // only during the call.
        CallDelegateOnMainThread([answer, error](GameCenterManagerDelegate& d) {
            d.AchievementsLoaded(answer ? &*answer : nullptr, error);
        });
    });
}

// Without a cache this loads one first and then submits again from the reply. A failed load is
// reported with a null achievement.
void GameCenterManager::SubmitAchievement(const AchievementSubmission& submission, bool tryConnection) {
    if (!m_cache) {
        // After a failure, a caller that does not ask to try the connection is dropped without a
        // delegate call.
        if (m_connectionFailed && !tryConnection) return;
        m_client.LoadAchievements([this, alive = m_life.Watch(), submission](const auto& list, const std::string& error) {
            if (alive.expired()) return;
            m_connectionFailed = !error.empty();
            if (!error.empty()) {
                CallDelegateOnMainThread([error](GameCenterManagerDelegate& d) { d.AchievementSubmitted(nullptr, error); });
                return;
            }
            m_cache = MakeCache(list);
            // The cache is now set, so this second pass skips the loading branch and cannot repeat
            // it.
            SubmitAchievement(submission, false);
        });
        return;
    }
    if (!submission.identifier) return;
    const std::string& id = *submission.identifier;
    const int percent = PercentOf(submission.progress, submission.threshold);
    // Partial progress is sent only for cumulative achievements: 45 of 60 goes out as 75 when
    // cumulative and not at all otherwise.
    if (percent < 100 && !(submission.cumulative && submission.progress > 0.0f)) return;

    auto cached = m_cache->find(id);
    if (cached != m_cache->end()) {
        // Only a gain passes: with 75 cached, 60 or 75 stops here and 80 continues.
        if (cached->second.percentComplete >= 100.0 || cached->second.percentComplete >= percent) return;
        // Raised before the reply arrives, so an equal submission made meanwhile is not sent
        // twice.
        cached->second.percentComplete = percent;
    } else {
        cached = m_cache->emplace(id, platform::GkAchievement{id, static_cast<double>(percent)}).first;
    }
    platform::GkAchievement achievement = cached->second;
    // A small cumulative step can truncate to nothing: 1 of 200 is 0 percent and is not reported.
    if (achievement.percentComplete <= 0.0) return;
    m_client.ReportAchievement(achievement, [this, alive = m_life.Watch(), achievement](const std::string& error) {
        if (alive.expired()) return;
        CallDelegateOnMainThread(
            [achievement, error](GameCenterManagerDelegate& d) { d.AchievementSubmitted(&achievement, error); });
    });
}

// The cache is dropped before the request, so the next submission loads again and is not measured
// against the old percentages.
void GameCenterManager::ResetAchievements() {
    m_cache.reset();
    m_client.ResetAchievements([this, alive = m_life.Watch()](const std::string& error) {
        if (alive.expired()) return;
        CallDelegateOnMainThread([error](GameCenterManagerDelegate& d) { d.AchievementResetResult(error); });
    });
}

void GameCenterManager::SubmitScore(const std::string& category, int score, bool tryConnection) {
    if (m_connectionFailed && !tryConnection) return;
    m_client.ReportScore(category, score, [this, alive = m_life.Watch(), category, score](const std::string& error) {
        if (alive.expired()) return;
        m_connectionFailed = !error.empty();
        CallDelegateOnMainThread(
            [category, score, error](GameCenterManagerDelegate& d) { d.ScoreSubmitted(category, score, error); });
    });
}

void GameCenterManager::ReloadHighScoresForCategory(const std::string& category) {
    m_client.LoadScores(category, kEverybody, kAllTime, 1, 1,
                        [this, alive = m_life.Watch()](const auto& scores, const std::string& error) {
                            if (alive.expired()) return;
                            std::optional<platform::GkScore> top;
                            if (scores && !scores->empty()) top = scores->front();
                            CallDelegateOnMainThread(
                                [top, error](GameCenterManagerDelegate& d) { d.ReloadScoresComplete(top, error); });
                        });
}

// Unlike SubmitScore, this neither checks nor changes the connection flag, so the request always
// goes to the client.
void GameCenterManager::ReportScore(int64_t score, const std::string& category) {
    m_client.ReportScore(category, score, [this, alive = m_life.Watch()](const std::string& error) {
        if (alive.expired()) return;
        CallDelegateOnMainThread([error](GameCenterManagerDelegate& d) { d.ScoreReported(error); });
    });
}

// A null player with an empty error means that the lookup worked but returned no entry with this
// identifier.
void GameCenterManager::MapPlayerIdToPlayer(const std::string& playerId) {
    m_client.LoadPlayers({playerId}, [this, alive = m_life.Watch(), playerId](const auto& players,
                                                                              const std::string& error) {
        if (alive.expired()) return;
        std::optional<platform::GkPlayer> found;
        if (players)
            for (const auto& p : *players)
                if (p.playerId == playerId) {
                    found = p;
                    break;
                }
        CallDelegateOnMainThread([found, error](GameCenterManagerDelegate& d) {
            d.MappedPlayerIdToPlayer(found ? &*found : nullptr, error);
        });
    });
}

// The delegate hears at a later frame, while the notice is tried within this call.
void GameCenterManager::ShowAchievements() {
    if (m_client.CreateAchievementsView())
        CallDelegateOnMainThread([](GameCenterManagerDelegate& d) { d.ShowAchievementsProcess(); });
    else
        ShowDesktopNotice(kNoticeNoGameCentreViews);  // the local game centre has no views
}

// The notice's result is ignored, so nothing appears while another popup is busy.
void GameCenterManager::ShowLeaderboards() {
    if (m_client.CreateLeaderboardView())
        CallDelegateOnMainThread([](GameCenterManagerDelegate& d) { d.ShowLeaderboardsProcess(); });
    else
        ShowDesktopNotice(kNoticeNoGameCentreViews);
}

}  // namespace app
