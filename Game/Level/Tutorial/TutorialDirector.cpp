#include "Game/Level/Tutorial/TutorialDirector.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Game/Characters/AttackData.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr float kReachMargin = 2.f;  // points the fight's orc stands inside its reach

LevelBase* CurrentLevel() { return LevelSession::Instance().GetCurrentLevel(); }
UserInterfaceLayer* CurrentHud() {
    LevelBase* level = CurrentLevel();
    return level != nullptr ? level->GetLayers().GetHud() : nullptr;
}
const Character* Hero() { return HeroController::Instance()->GetHero(); }

// The lessons fight orcs only.
bool IsOrc(const Enemy& enemy) { return enemy.GetDescriptor().kind == EnemyOrc; }

bool Contains(const std::vector<GameObject*>& objects, const GameObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// The fight lesson's prompted swing aims at the head.
const TargetZone& TutorialZone() {
    static const TargetZone zone{TargetZoneHead, 1.0f, AnimAttackHead, "", nullptr};
    return zone;
}

}  // namespace

void TutorialDirector::Reset() {
    m_running = false;
    m_done = false;
    m_stepFailed = false;
    m_stepCompleted = false;
    m_steps.clear();
    m_step = 0;
    m_segment.clear();
    m_enemy = nullptr;
    m_fightTimer = 0.f;
    m_fightPhase = 0;
    m_endTimer = 0.f;
}

void TutorialDirector::Build() {
    static const char* const kSegments[] = {"release/T001", "release/T002", "release/T003",
                                            "release/T004", "release/T005", "release/T006"};
    m_steps.clear();
    for (int i = 0; i < 6; ++i) m_steps.push_back({i, kSegments[i]});
    m_step = 0;
    m_running = true;
    m_done = false;
    GameQuests::Instance().SetTracking(false);
}

int TutorialDirector::GetStepType() const {
    if (!m_running || m_step < 0 || m_step >= static_cast<int>(m_steps.size())) return -1;
    return m_steps[static_cast<size_t>(m_step)].type;
}

const std::string& TutorialDirector::GetSegment() const {
    static const std::string none;
    if (!m_segment.empty()) return m_segment;
    if (m_step >= 0 && m_step < static_cast<int>(m_steps.size())) return m_steps[static_cast<size_t>(m_step)].segment;
    return none;
}

void TutorialDirector::SetStep(bool running, const std::string& segmentPath) {
    m_running = running;
    m_segment = segmentPath;
}

void TutorialDirector::OnStart() {
    if (m_running) ShowStep();
}

void TutorialDirector::OnFinish() {
    if (m_running) CompleteStep();
}

void TutorialDirector::OnFailed() {
    if (m_running) FailStep();
}

void TutorialDirector::OnCheckpoint(int kind) {
    if (!m_running) return;
    if (UserInterfaceLayer* hud = CurrentHud()) hud->ShowTutorialHint(m_step, kind);
}

void TutorialDirector::ShowStep() {
    m_stepFailed = false;
    m_stepCompleted = false;
    if (UserInterfaceLayer* hud = CurrentHud()) hud->ShowTutorialMessage(m_step);
    HeroController& controls = *HeroController::Instance();
    const int type = GetStepType();
    if (type == kStrikeLesson) {
        m_enemy = LessonOrc(Hero());
        controls.stopBlockEnabled = false;
        controls.swipeEnabled = false;
    } else if (type == kFightLesson) {
        m_enemy = LessonOrc(Hero());
        if (m_enemy != nullptr) m_enemy->SetFrozen(true);
        m_fightTimer = 0.f;
        m_fightPhase = 0;
        controls.attackEnabled = false;
        controls.stopBlockEnabled = false;
        controls.swipeEnabled = false;
    }
}

void TutorialDirector::CompleteStep() {
    const int type = GetStepType();
    if (type == kStrikeLesson || type == kFightLesson) {
        // These lessons are over only with their orc beaten.
        Enemy* orc = LiveEnemy();
        if (orc != nullptr && !orc->IsDead()) m_stepFailed = true;
    }
    if (m_stepFailed || m_stepCompleted) return;
    const int done = m_step;
    ++m_step;
    m_stepCompleted = true;
    if (UserInterfaceLayer* hud = CurrentHud()) hud->OnTutorialStepDone(done);
    if (m_step == static_cast<int>(m_steps.size())) {
        m_endTimer = 0.f;
        m_done = true;
        GameSettings::Instance().SetTutorial(false);
        m_running = false;
    }
}

void TutorialDirector::FailStep() {
    // The tutorial's blows never kill: the hero's health comes back at once.
    RunStatistics::Instance().RefreshHealth();
    const int type = GetStepType();
    if (type != kStrikeLesson && type != kFightLesson) m_stepFailed = true;
}

void TutorialDirector::Update(float dt, Character* hero) {
    if (m_done && m_endTimer > kEndDelay) {
        // The popup pauses the level, which stops these steps while it is open.
        if (LevelBase* level = CurrentLevel()) level->GetMenus().ShowEndTutorialPopup();
        m_endTimer = 0.f;
    }
    m_endTimer += dt;
    if (m_running && GetStepType() == kFightLesson) UpdateFight(dt, hero);
}

void TutorialDirector::UpdateFight(float dt, Character* hero) {
    Enemy* orc = LiveEnemy();
    if (orc == nullptr) return;
    bool attack = false;
    if (hero != nullptr) {
        const CharacterStateId state = hero->GetCurrentStateId();
        if (m_fightTimer > kFirstAttackDelay && m_fightPhase == 0 && state == CharStateBattleIdle) {
            HeroController::Instance()->stopBlockEnabled = true;
            if (UserInterfaceLayer* hud = CurrentHud()) hud->ShowTutorialHint(m_step, 1);
            SendAttack(hero, true);
            m_fightPhase = 1;
            m_fightTimer = 0.f;
        }
        bool phaseTwo = m_fightPhase == 2;
        if (m_fightTimer > kBlockHoldSeconds && m_fightPhase == 1 && state == CharStateBlock) {
            // The hero holds his guard against the held swing: it goes on.
            orc->SetEvent(CharacterEvents::ForceAttack);
            if (UserInterfaceLayer* hud = CurrentHud()) hud->ShowTutorialHint(m_step, 2);
            m_fightPhase = 2;
            m_fightTimer = 1.f;
            phaseTwo = true;
        }
        if (phaseTwo) attack = state != CharStateBlock || m_fightTimer > kAttackInterval;
    }
    if (attack) {
        HeroController::Instance()->attackEnabled = true;
        if (UserInterfaceLayer* hud = CurrentHud()) hud->ShowTutorialHint(m_step, 3);
        SendAttack(hero, false);
        m_fightTimer = 0.f;
    }
    m_fightTimer += dt;
}

void TutorialDirector::StepIntoReach(Enemy* orc, Character* hero) {
    // The hero stops before an enemy at his own reach, which can end a point beyond the orc's; the
    // frozen orc never walks up, so nothing would count it as a threat: his guard would drop at
    // once and a hold would stand him still. It steps in as it swings.
    const float reach = orc->GetAttackRange() * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const engine::CCPoint gap = EnemyRegistry::GetGap(orc, hero);
    if (reach * reach <= gap.y * gap.y) return;
    const float wanted = std::sqrt(reach * reach - gap.y * gap.y) - kReachMargin;
    const float across = std::fabs(gap.x);
    if (across <= wanted) return;
    const float step = orc->getPositionX() > hero->getPositionX() ? wanted - across : across - wanted;
    orc->setPosition(engine::CCPoint(orc->getPositionX() + step, orc->getPositionY()));
    orc->SyncBodyToNode();
}

void TutorialDirector::SendAttack(Character* hero, bool prompted) {
    Enemy* orc = m_enemy;
    if (orc == nullptr || hero == nullptr) return;
    if (prompted) StepIntoReach(orc, hero);
    auto data = std::make_shared<AttackData>();
    data->target = hero;
    data->attacker = orc;
    data->zone = prompted ? &TutorialZone() : orc->SelectTargetZone(hero);
    data->pauseAtFrame6 = prompted;
    // The orc's state machine refuses the change while its state does not allow it.
    orc->GetStateMachine().ChangeState(CharStateAttack, data);
}

Enemy* TutorialDirector::LessonOrc(const Character* hero) {
    // Not the streamer's current segment: that is the one under the camera's left edge, which at a
    // lesson's start trigger is still the piece before, where the lesson before may have left its
    // own orc. The start trigger lies in the lesson's segment, and so does the hero touching it.
    LevelBase* level = CurrentLevel();
    if (level == nullptr || hero == nullptr) return nullptr;
    TileMap* segment = LevelSegmentStreamer::Instance().GetSegmentAt(hero->getPositionX());
    if (segment == nullptr) return nullptr;
    const auto& bySegment = level->GetObjectRegistry().GetObjectsBySegment();
    const auto listed = bySegment.find(segment);
    if (listed == bySegment.end()) return nullptr;
    // The enemies in the order they were made, which is the order the segment placed them in.
    for (Enemy* enemy : EnemyRegistry::Instance().GetEnemies())
        if (IsOrc(*enemy) && Contains(listed->second, enemy)) return enemy;
    return nullptr;
}

Enemy* TutorialDirector::GetLessonEnemy() const {
    // The pointer itself may no longer point at an enemy: it is compared against the living ones
    // before it is used, and the orc must still be one of the level's objects.
    if (m_enemy == nullptr || !EnemyRegistry::Instance().Contains(m_enemy)) return nullptr;
    LevelBase* level = CurrentLevel();
    return level != nullptr && Contains(level->GetObjectRegistry().GetUpdateList(), m_enemy) ? m_enemy : nullptr;
}

Enemy* TutorialDirector::LiveEnemy() {
    m_enemy = GetLessonEnemy();
    return m_enemy;
}

}  // namespace game
