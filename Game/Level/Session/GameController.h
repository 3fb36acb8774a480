#pragma once
// The one gameplay controller of the running level: it runs the level's fixed step. At every level
// load it makes the physics world with its two long boundary bodies and resets the input, the boss
// and the tutorial; every fixed level step it steps the world, runs the touch tracker and the hero
// controller, keeps the floor under the running hero and lets the boss countdown and the tutorial
// director (which it owns) take their step. It holds the pause counter every level system consults
// and the game mode (adventure or survival) that the level session writes. The boss and the
// tutorial are asked and told through their own classes (GetBossCountdown, GetTutorial).
#include <memory>

#include <box2d/box2d.h>

#include "Engine/Geometry/CCGeometry.h"
#include "Game/Level/Session/BossCountdown.h"
#include "Game/Level/Tutorial/TutorialDirector.h"
#include "Game/LevelFramework/IHeroInput.h"
#include "Game/Foundation/IPauseable.h"

namespace game {

class Boss;
class Character;
class CharacterBase;
class PhxEntity;

class GameController : public IPauseable {
public:
    static constexpr int kModeAdventure = 0;
    static constexpr int kModeSurvival = 1;
    static constexpr float kGravity = -60.f;           // metres per second squared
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
    // Some threat of the level (an armed arrow ahead, an enemy with the character in reach) would
    // strike the character now.
    bool HasThreatAhead(CharacterBase* character);

    // --- Boundary bodies ----------------------------------------------------------------------
    PhxEntity* GetFloorBody() const { return m_floor.get(); }
    PhxEntity* GetWallBody() const { return m_wall.get(); }
    b2Vec2 GetFloorOrigin() const { return m_floorOrigin; }
    // The streamer dropped its oldest segment: the wall moves to the start of the new oldest one.
    static void OnFrontSegmentMoved(void* context, class LevelSegmentStreamer* streamer, const engine::CCPoint& metres);

    // --- The boss and the tutorial: the controller owns them and steps them each fixed step --------
    BossCountdown& GetBossCountdown() { return m_bossCountdown; }
    const BossCountdown& GetBossCountdown() const { return m_bossCountdown; }
    TutorialDirector& GetTutorial() { return m_tutorial; }
    const TutorialDirector& GetTutorial() const { return m_tutorial; }

    // --- Gestures -----------------------------------------------------------------------------
    // The hero controller: the fixed step drives it and the swipe tracker hands it the gestures; null
    // drops both.
    void SetHeroInput(IHeroInput* input);

private:
    GameController();

    std::unique_ptr<PhxEntity> m_floor;  // kind 7, under the run
    std::unique_ptr<PhxEntity> m_wall;   // kind 1, behind the run
    b2Vec2 m_floorOrigin{0.f, 0.f};
    int m_pauseCounter = 0;
    int m_mode = kModeSurvival;
    Character* m_hero = nullptr;
    IHeroInput* m_heroInput = nullptr;  // the hero controller, driven each fixed step
    BossCountdown m_bossCountdown;
    TutorialDirector m_tutorial;
};

}  // namespace game
