/*
 * Runs the level's fixed step and keeps the state of its boss and tutorial. Init must come first:
 * it rebuilds the physics world and boundary bodies and clears the boss choice, after which
 * ChooseBoss can pick again. Update steps physics, then input, then the floor, boss and tutorial.
 * A boss goes from chosen, to segments started, to spawned, and ends killed or out of distance;
 * flags make sure each stage is taken once. Level calls go through the session's current level and
 * are skipped when there is none.
 */
#include "Game/Level/GameController.h"

#include "Game/Bosses/Boss.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/SwipeTracker.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Traps/ProjectileTrap.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// Marks that no boss is chosen; the header's initial value of m_chosenBoss must stay equal to it.
constexpr int kNoBoss = BossLast;
constexpr int kGraphicsSwitchPhysics = 9;

// Sizes are half extents in metres. The floor's half width of 10000 around x 5000 covers -5000 to
// 15000, and the wall's half width of 1 around x -1 puts its right face at x 0.
std::unique_ptr<PhxEntity> MakeStaticBox(int kind, float halfWidth, float halfHeight, float x, float y) {
    auto entity = std::make_unique<PhxEntity>(kind, nullptr);
    PhxEnvironment description(halfWidth, halfHeight, x, y);
    entity->CreateBody(description);
    return entity;
}

LevelBase* CurrentLevel() { return LevelSession::Instance().GetCurrentLevel(); }

}  // namespace

GameController& GameController::Instance() {
    static GameController controller;
    return controller;
}

// The physics world's holder is made first, so that it goes after the controller at exit and the
// boundary bodies are destroyed while their world still exists.
GameController::GameController() { PhysicsWorld::Generation(); }

GameController::~GameController() = default;

int GameController::IterationCount() { return GraphicsSwitches::IsOn(kGraphicsSwitchPhysics) ? 8 : 4; }

void GameController::Init(bool tutorial) {
    // The boundary bodies of the previous level belong to the world that goes now.
    m_wall.reset();
    m_floor.reset();
    PhysicsWorld::Reset();

    m_floor = MakeStaticBox(PhxKindBoundary, 10000.f, 0.5f, 5000.f, -10.f);
    // Update reuses the x kept here, so the floor follows the hero in height only.
    if (b2Body* body = m_floor->GetBody()) m_floorOrigin = body->GetPosition();
    m_wall = MakeStaticBox(PhxKindGround, 1.f, 2000.f, -1.f, 1000.f);

    // A level left from a menu or a popup leaves its pauses behind; the new level starts running.
    m_pauseCounter = 0;
    // Removing first lets Init run again without a Cleanup in between.
    PauseRegistry::Instance().Remove(this);
    PauseRegistry::Instance().Add(this, true);

    HeroController::Instance()->Reset();
    SwipeTracker::Instance().Reset();

    m_boss = nullptr;
    // Clearing the choice lets the next ChooseBoss pick again, and that call also clears the
    // timed-out, killed and started flags. The bag is left alone, so the survival draw carries on
    // from level to level.
    m_chosenBoss = kNoBoss;
    m_tutorialRunning = false;
    m_tutorialDone = false;
    m_tutorialEndShown = false;
    m_tutorialSteps.clear();
    m_tutorialStep = 0;
    m_tutorialSegment.clear();

    // Reads the mode, so SetMode has to come before Init.
    GameQuests::Instance().SetTracking(m_mode == kModeSurvival);
    LevelSegmentStreamer::Instance().SetFrontListener(this, &GameController::OnFrontSegmentMoved);
    if (tutorial) BuildTutorial();
    // Must follow BuildTutorial, because a running tutorial turns button control off: swipes are
    // then enabled even if the player's setting is for buttons.
    SwipeTracker::Instance().SetEnabled(!IsButtonControl());
}

void GameController::Cleanup() {
    m_wall.reset();
    m_floor.reset();
    PauseRegistry::Instance().Remove(this);
}

void GameController::OnFrontSegmentMoved(void* context, LevelSegmentStreamer*, const engine::CCPoint& metres) {
    auto* controller = static_cast<GameController*>(context);
    // The streamer's listener is not removed by Cleanup, so a call can arrive when the wall is
    // already gone.
    if (controller == nullptr || controller->m_wall == nullptr) return;
    if (b2Body* body = controller->m_wall->GetBody()) PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), 0.f);
}

void GameController::Update(float dt) {
    // Looked up on every step, so a change of the graphics switch counts from the next one; the
    // same number serves both of the solver's iteration counts.
    const int iterations = IterationCount();
    PhysicsWorld::Step(dt, iterations, iterations);

    SwipeTracker::Instance().Update(dt);
    HeroController::Instance()->Update(dt);

    // The floor follows only in the move state and otherwise stays where it was. With the hero's
    // body at height 35 it is put at 15.
    if (m_hero != nullptr && m_floor != nullptr && m_hero->GetCurrentStateId() == CharStateMove) {
        b2Body* body = m_hero->GetBody();
        b2Body* floor = m_floor->GetBody();
        if (body != nullptr && floor != nullptr)
            PhysicsWorld::SetTransform(floor, b2Vec2(m_floorOrigin.x, body->GetPosition().y - kFloorDepth), 0.f);
    }

    // StartBoss is called on every step while the condition holds and no boss exists, also after
    // one was removed; its own flag lets only the first call through.
    if (m_boss == nullptr) {
        if (m_mode == kModeSurvival) {
            if (RunStatistics::Instance().GetTotalDistance() > kBossStartDistance && !m_tutorialRunning) StartBoss();
        } else if (m_mode == kModeAdventure) {
            if (LevelSession::Instance().GetLevelInfo().bossType != -1) StartBoss();
        }
    } else {
        UpdateBossBudget();
    }

    UpdateTutorial(dt);
}

// Charges the distance run since the last step to the boss's budget. With 100 left at distance
// 320, reaching 350 leaves 70. At zero the boss times out, unless it was killed first.
void GameController::UpdateBossBudget() {
    const float distance = RunStatistics::Instance().GetTotalDistance();
    if (m_bossBudget > 0.f) {
        m_bossBudget -= distance - m_bossDistance;
        m_bossDistance = distance;
    }
    if (m_bossBudget <= 0.f && !m_bossKilled) {
        // Later steps still get here with a budget of 0, so the flag keeps the segment change and
        // the boss's leaving to one time. It also stops SpawnBoss from making another boss.
        if (!m_bossTimedOut) {
            m_bossTimedOut = true;
            if (LevelBase* level = CurrentLevel()) level->EndBossSegments();
            if (m_boss != nullptr) m_boss->Leave();
        }
        m_bossBudget = 0.f;
    }
}

bool GameController::IsButtonControl() const {
    return GameSettings::Instance().GetButtonControl() && !m_tutorialRunning;
}

// An armed trap counts at any distance as long as its arrow is further along x than the character.
// Enemies are asked only when no trap qualifies.
bool GameController::HasThreatAhead(CharacterBase* character) {
    if (character == nullptr) return false;
    if (LevelBase* level = CurrentLevel()) {
        for (GameObject* object : level->GetObjectsByType(ProjectileTrap::kTypeName)) {
            const auto* trap = dynamic_cast<const ProjectileTrap*>(object);
            if (trap != nullptr && trap->IsTriggered() && trap->GetArrowPosition().x > character->getPositionX())
                return true;
        }
    }
    return IEnemyQueries::Instance().IsAnyInRange(character);
}

void GameController::FinishLevel() {
    if (LevelBase* level = CurrentLevel()) level->OnGameOver();
}

bool GameController::ChooseBoss() {
    // Repeated calls within a level keep the first choice and leave the boss flags as they are.
    if (m_chosenBoss != kNoBoss) return true;
    if (m_mode == kModeAdventure) {
        const int kind = LevelSession::Instance().GetLevelInfo().bossType;
        if (kind != -1) m_chosenBoss = kind;
    } else if (m_mode == kModeSurvival) {
        // Drawing without putting back gives each of the four kinds once before the bag is
        // refilled. The last kind of one bag can still be the first of the next.
        if (m_bossBag.empty()) m_bossBag = {BossGoblinCarriage, BossElectricEye, BossMinotaurus, BossScorpion};
        const int index = Random::Int(0, static_cast<int32_t>(m_bossBag.size()));
        if (index < 0 || index >= static_cast<int>(m_bossBag.size())) throw "Unexpected error: Invalid index to vector.";
        m_chosenBoss = m_bossBag[static_cast<size_t>(index)];
        m_bossBag.erase(m_bossBag.begin() + index);
    } else {
        return false;
    }
    // Reached in adventure mode even when the level has no boss, so flags from an earlier level do
    // not linger.
    m_bossTimedOut = false;
    m_bossKilled = false;
    m_bossSegmentsStarted = false;
    return m_chosenBoss != kNoBoss;
}

void GameController::StartBoss() {
    if (m_bossSegmentsStarted) return;
    m_bossSegmentsStarted = true;
    if (LevelBase* level = CurrentLevel()) level->StartBossSegments(m_chosenBoss);
}

void GameController::SpawnBoss() {
    // A placeholder reached while a boss is present, or after it was killed or timed out, does
    // nothing.
    if (m_boss != nullptr || m_bossKilled || m_bossTimedOut) return;
    if (!m_bossSpawner) return;
    m_boss = m_bossSpawner(m_chosenBoss);
    if (m_boss == nullptr) return;
    // Counting starts at the spawn: the distance run up to now is taken as the base and costs the
    // boss nothing.
    m_bossBudget = static_cast<float>(m_boss->GetDistanceBudget());
    m_bossDistance = RunStatistics::Instance().GetTotalDistance();
}

void GameController::OnBossKilled() {
    if (LevelBase* level = CurrentLevel()) level->EndLevelSegments();
    // m_boss stays set until OnBossRemoved, so the budget keeps running down meanwhile; this flag
    // prevents a dead boss from timing out.
    m_bossKilled = true;
}

// Only the pointer is dropped; nothing is deleted here.
void GameController::OnBossRemoved() { m_boss = nullptr; }

// --- The tutorial ------------------------------------------------------------------------------

void GameController::BuildTutorial() {
    static const char* const kSegments[] = {"release/T001", "release/T002", "release/T003",
                                            "release/T004", "release/T005", "release/T006"};
    m_tutorialSteps.clear();
    // Kinds count from 0 and segment names from 1, so kind 0 is taught by T001.
    for (int i = 0; i < 6; ++i) m_tutorialSteps.push_back({i, kSegments[i]});
    m_tutorialStep = 0;
    m_tutorialRunning = true;
    m_tutorialDone = false;
}

// A segment set from outside wins over the lesson list. Once the step has passed the last lesson
// the result is an empty string, kept static because a reference is returned.
const std::string& GameController::GetTutorialSegment() const {
    static const std::string none;
    if (!m_tutorialSegment.empty()) return m_tutorialSegment;
    if (m_tutorialStep >= 0 && m_tutorialStep < static_cast<int>(m_tutorialSteps.size()))
        return m_tutorialSteps[static_cast<size_t>(m_tutorialStep)].segment;
    return none;
}

void GameController::SetTutorialStep(bool running, const std::string& segmentPath) {
    m_tutorialRunning = running;
    m_tutorialSegment = segmentPath;
}

void GameController::OnTutorialStart() {
    if (!m_tutorialRunning) return;
    if (LevelBase* level = CurrentLevel()) level->SetHudTutorialStep(m_tutorialStep);
}

void GameController::OnTutorialFinish() {
    if (!m_tutorialRunning) return;
    // The hint belongs to the lesson just finished, so it is shown before the step moves on.
    if (LevelBase* level = CurrentLevel()) level->ShowHudTutorialHint(m_tutorialStep);
    ++m_tutorialStep;
    // After the sixth lesson the step goes from 5 to 6, the size of the list, and the tutorial
    // ends. The popup is left to UpdateTutorial, which Update calls once the physics step is over.
    if (m_tutorialStep >= static_cast<int>(m_tutorialSteps.size())) {
        m_tutorialRunning = false;
        m_tutorialDone = true;
    }
}

void GameController::OnTutorialFailed() {}

void GameController::OnTutorialCheckpoint(int kind) {
    if (!m_tutorialRunning) return;
    if (LevelBase* level = CurrentLevel()) level->ShowHudTutorialArrow(m_tutorialStep, kind);
}

void GameController::UpdateTutorial(float) {
    // Shows the popup once; only Init clears the shown flag.
    if (!m_tutorialDone || m_tutorialEndShown) return;
    m_tutorialEndShown = true;
    if (LevelBase* level = CurrentLevel()) level->ShowEndTutorialPopup();
}

// --- Gestures ----------------------------------------------------------------------------------

void GameController::OnSwipe(int direction, const engine::CCPoint&, const engine::CCPoint&) {
    // Only the direction is passed on; the start and end points are dropped.
    if (m_heroInput != nullptr) m_heroInput->OnSwipe(direction);
}

void GameController::OnTap(const engine::CCPoint& point) {
    if (m_heroInput != nullptr) m_heroInput->OnTap(point);
}

void GameController::OnMultiTouch() {
    if (m_heroInput != nullptr) m_heroInput->OnHoldBegan();
}

void GameController::OnTouchReset() {
    if (m_heroInput != nullptr) m_heroInput->OnHoldEnded();
}

void GameController::OnTouchMoved(const engine::CCPoint& point) {
    if (m_heroInput != nullptr) m_heroInput->OnTouchMoved(point);
}

}  // namespace game
