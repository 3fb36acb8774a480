#include "Game/Level/Session/BossCountdown.h"

#include "Game/Bosses/Boss.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Progress/RunStatistics.h"

namespace game {
namespace {
constexpr int kNoBoss = BossLast;
LevelBase* CurrentLevel() { return LevelSession::Instance().GetCurrentLevel(); }
}  // namespace

void BossCountdown::Reset() {
    m_boss = nullptr;
    m_chosen = kNoBoss;
}

void BossCountdown::Update(int mode, bool tutorialRunning) {
    if (m_boss == nullptr) {
        if (mode == GameController::kModeSurvival) {
            // The zone's own distance: a run carried on into the next zone meets its boss 300 m into it.
            if (RunStatistics::Instance().GetDistance() > kStartDistance && !tutorialRunning) Start();
        } else if (mode == GameController::kModeAdventure) {
            if (LevelSession::Instance().GetLevelInfo().bossType != -1) Start();
        }
    } else {
        UpdateBudget();
    }
}

// The budget counts the distance run since the boss came: only differences count, and a boss
// lives within one zone, where the zone's distance and the run's whole distance grow alike.
void BossCountdown::UpdateBudget() {
    const float distance = RunStatistics::Instance().GetTotalDistance();
    if (m_budget > 0.f) {
        m_budget -= distance - m_distance;
        m_distance = distance;
    }
    if (m_budget <= 0.f && !m_killed) {
        if (!m_timedOut) {
            m_timedOut = true;
            EndSegments();
            if (m_boss != nullptr) m_boss->Leave();
        }
        m_budget = 0.f;
    }
}

bool BossCountdown::Choose(int mode) {
    if (m_chosen != kNoBoss) return true;
    if (mode == GameController::kModeAdventure) {
        const int kind = LevelSession::Instance().GetLevelInfo().bossType;
        if (kind != -1) m_chosen = kind;
    } else if (mode == GameController::kModeSurvival) {
        if (m_bag.empty()) m_bag = {BossGoblinCarriage, BossElectricEye, BossMinotaurus, BossScorpion};
        const int index = Random::Int(0, static_cast<int32_t>(m_bag.size()));
        if (index < 0 || index >= static_cast<int>(m_bag.size())) throw "Unexpected error: Invalid index to vector.";
        m_chosen = m_bag[static_cast<size_t>(index)];
        m_bag.erase(m_bag.begin() + index);
    } else {
        return false;
    }
    m_timedOut = false;
    m_killed = false;
    m_leftOut = false;
    m_segmentsStarted = false;
    return m_chosen != kNoBoss;
}

void BossCountdown::Start() {
    if (m_segmentsStarted) return;
    m_segmentsStarted = true;
    if (CurrentLevel() != nullptr) LevelSegmentStreamer::Instance().StartBoss(m_chosen);
}

void BossCountdown::Spawn() {
    if (m_boss != nullptr || m_killed || m_timedOut || m_leftOut) return;
    if (!m_spawner) return;
    m_boss = m_spawner(m_chosen);
    if (m_boss == nullptr) {
        // The spawner has reported why; the boss is left out of this level, whose boss segments end
        // so that the run can go on to its end.
        m_leftOut = true;
        EndSegments();
        return;
    }
    m_budget = static_cast<float>(m_boss->GetDistanceBudget());
    m_distance = RunStatistics::Instance().GetTotalDistance();
    // The HUD's boss bar comes in once the boss is on screen.
    if (LevelBase* level = CurrentLevel(); level != nullptr && level->GetLayers().GetHud() != nullptr) level->GetLayers().GetHud()->ShowBossBar();
}

void BossCountdown::EndSegments() {
    LevelBase* level = CurrentLevel();
    if (level == nullptr) return;
    LevelSegmentStreamer::Instance().RequestEnd();
    if (UserInterfaceLayer* hud = level->GetLayers().GetHud()) hud->HideBossBar();
}

void BossCountdown::OnKilled() {
    EndSegments();
    m_killed = true;
}

}  // namespace game
