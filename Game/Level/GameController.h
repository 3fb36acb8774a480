#pragma once
// The one gameplay controller of the running level. At every level load it makes the physics
// world with its two long boundary bodies, resets the input and chooses the level's boss; every
// fixed level step it steps the world, runs the touch tracker and the hero controller, keeps the
// floor under the running hero, starts the boss segments and counts the boss's distance budget
// down. It holds the pause counter every level system consults and the game mode (adventure or
// survival) that the level session writes, and it passes the touch gestures on to the hero's input.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Engine/Geometry/CCGeometry.h"
#include "Game/LevelFramework/IHeroInput.h"
#include "Game/Foundation/IPauseable.h"

namespace game {

class Boss;
class Character;
class CharacterBase;
class PhxEntity;

// One lesson of the tutorial: its kind and the segment that teaches it.
struct TutorialStep {
    int type = 0;
    std::string segment;  // "release/T001" ...
};

class GameController : public IPauseable {
public:
    static constexpr int kModeAdventure = 0;
    static constexpr int kModeSurvival = 1;
    static constexpr float kGravity = -60.f;           // metres per second squared
    static constexpr float kBossStartDistance = 300.f;  // survival: run distance before the boss
    static constexpr float kFloorDepth = 20.f;          // metres below the running hero

    static GameController& Instance();
    virtual ~GameController();

    // --- Level life ---------------------------------------------------------------------------
    // A new world and boundary bodies, input reset, no boss; the tutorial's steps when asked.
    void Init(bool tutorial);
    // The boundary bodies go and the controller leaves the pause registry; the world stays.
    void Cleanup();
    // One fixed level step (seconds).
    void Update(float dt);
    // Physics iterations per step: 8, or 4 when graphics switch 9 is off.
    static int IterationCount();

    // --- Mode and pause -----------------------------------------------------------------------
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    bool IsSurvival() const { return m_mode == kModeSurvival; }

    void Pause() override { ++m_pauseCounter; }
    // Never below 0, so a resume without a pause is harmless.
    void Resume() override {
        if (m_pauseCounter > 0) --m_pauseCounter;
    }
    int GetPauseCounter() const { return m_pauseCounter; }
    bool IsPaused() const { return m_pauseCounter > 0; }

    // "ButtonControl" is on and no tutorial runs.
    bool IsButtonControl() const;

    // --- The hero -----------------------------------------------------------------------------
    // The level's hero (not owned); null outside a level.
    Character* GetHero() const { return m_hero; }
    void SetHero(Character* hero) { m_hero = hero; }
    // A projectile trap ahead of the character is armed, or an enemy has it in range.
    bool HasThreatAhead(CharacterBase* character);
    // The hero lies in the ragdoll: the level's end of the run.
    void FinishLevel();

    // --- Boundary bodies ----------------------------------------------------------------------
    PhxEntity* GetFloorBody() const { return m_floor.get(); }
    PhxEntity* GetWallBody() const { return m_wall.get(); }
    b2Vec2 GetFloorOrigin() const { return m_floorOrigin; }
    // The streamer dropped its oldest segment: the wall moves to the start of the new oldest one.
    static void OnFrontSegmentMoved(void* context, class LevelSegmentStreamer* streamer, const engine::CCPoint& metres);

    // --- The boss -----------------------------------------------------------------------------
    // Chooses the run's boss kind at level load; true when one is chosen.
    bool ChooseBoss();
    int GetChosenBoss() const { return m_chosenBoss; }
    // Once per level: the level switches to the chosen boss's segments.
    void StartBoss();
    // The level reached its boss placeholder.
    void SpawnBoss();
    void OnBossKilled();
    void OnBossRemoved();
    Boss* GetBoss() const { return m_boss; }
    bool IsBossTimedOut() const { return m_bossTimedOut; }
    bool IsBossKilled() const { return m_bossKilled; }
    bool AreBossSegmentsStarted() const { return m_bossSegmentsStarted; }
    float GetBossBudget() const { return m_bossBudget; }
    const std::vector<int>& GetBossBag() const { return m_bossBag; }
    // Makes the boss of a kind and places it; stands for the enemy spawner until it exists.
    using BossSpawner = std::function<Boss*(int kind)>;
    void SetBossSpawner(BossSpawner spawner) { m_bossSpawner = std::move(spawner); }

    // --- The tutorial -------------------------------------------------------------------------
    // The six lessons, "release/T001" to "release/T006"; the tutorial runs.
    void BuildTutorial();
    bool IsTutorialRunning() const { return m_tutorialRunning; }
    bool IsTutorialDone() const { return m_tutorialDone; }
    const std::vector<TutorialStep>& GetTutorialSteps() const { return m_tutorialSteps; }
    int GetTutorialStepIndex() const { return m_tutorialStep; }
    // The current lesson's segment, as the segment streamer asks for it.
    const std::string& GetTutorialSegment() const;
    // Runs the tutorial on one lesson's segment (tests of the streamer).
    void SetTutorialStep(bool running, const std::string& segmentPath);
    // The tutorial triggers (from inside the physics step); nothing when no tutorial runs.
    void OnTutorialStart();
    void OnTutorialFinish();
    void OnTutorialFailed();
    void OnTutorialCheckpoint(int kind);
    void UpdateTutorial(float dt);

    // --- Gestures -----------------------------------------------------------------------------
    // Where the gestures go; null drops them.
    void SetHeroInput(IHeroInput* input) { m_heroInput = input; }
    void OnSwipe(int direction, const engine::CCPoint& start, const engine::CCPoint& end);
    void OnTap(const engine::CCPoint& point);
    void OnMultiTouch();
    void OnTouchReset();
    void OnTouchMoved(const engine::CCPoint& point);

private:
    GameController();
    void UpdateBossBudget();

    std::unique_ptr<PhxEntity> m_floor;  // kind 7, under the run
    std::unique_ptr<PhxEntity> m_wall;   // kind 1, behind the run
    b2Vec2 m_floorOrigin{0.f, 0.f};
    int m_pauseCounter = 0;
    int m_mode = kModeSurvival;
    Character* m_hero = nullptr;
    Boss* m_boss = nullptr;
    int m_chosenBoss = 4;  // BossLast: none
    float m_bossDistance = 0.f;
    bool m_bossTimedOut = false;
    bool m_bossKilled = false;
    bool m_bossSegmentsStarted = false;
    std::vector<int> m_bossBag;
    float m_bossBudget = 0.f;
    BossSpawner m_bossSpawner;
    IHeroInput* m_heroInput = nullptr;
    std::vector<TutorialStep> m_tutorialSteps;
    int m_tutorialStep = 0;
    bool m_tutorialRunning = false;
    bool m_tutorialDone = false;
    bool m_tutorialEndShown = false;
    std::string m_tutorialSegment;  // a single lesson set from outside
};

}  // namespace game
