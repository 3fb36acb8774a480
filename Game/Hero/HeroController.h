#pragma once
// Turns the player's taps, swipes and holds into timed commands that are tried against the
// hero's state machine each fixed step, and has the level camera follow the hero.
#include <functional>
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/LevelFramework/IHeroInput.h"

namespace game {

class Character;
class IEnemyQueries;

enum HeroCommandType : int {
    HeroCommandStop = 0,
    HeroCommandBlock = 1,
    HeroCommandAttack = 2,
    HeroCommandSwipe = 3,
};

struct HeroCommand {
    int type;        // HeroCommandType
    float time;      // seconds since queued
    float lifetime;  // seconds: 0.3 for attacks, 0.8 for the others
    int flag;        // 3 for swipes, 1 otherwise
    SwipeDirection direction;  // swipes only
};

class HeroController : public IHeroInput {
public:
    static constexpr size_t HistorySize = CameraFollow::HistorySize;

    static HeroController* Instance();
    HeroController();

    // Start of every level: every switch on, then Clear.
    void Reset() override;
    // Hold, camera history, pan and look-out restart; the queue and the switches stay.
    void Clear();
    // One fixed level step (seconds).
    void Update(float dt) override;

    // The gestures the swipe tracker hands on.
    void OnSwipe(SwipeDirection direction) override;
    void OnTap(const engine::CCPoint& point) override;
    void OnTouchMoved(const engine::CCPoint& point) override;
    void OnHoldBegan() override { m_hold = true; }
    void OnHoldEnded() override;
    void UpdateHold(bool held);
    // duration > 0 pans there (seconds); otherwise the camera jumps there (camera position).
    void MoveCameraTo(float duration, const engine::CCPoint& point);

    // Who the controller acts on: the running level's hero, camera node and enemies.
    void SetHero(Character* hero) { m_hero = hero; }
    void SetCamera(engine::CCNode* camera) { m_camera = camera; }
    Character* GetHero() const { return m_hero; }
    engine::CCNode* GetCamera() const { return m_camera; }
    // The installed enemy registry unless one is set here.
    void SetEnemies(IEnemyQueries* enemies) { m_enemies = enemies; }
    // Button-control mode (the game controller's unless a query is set here): the HUD's block
    // button drives the hold logic instead.
    void SetButtonControlQuery(std::function<bool()> query) { m_buttonControl = std::move(query); }
    void SetSimulator(bool simulator) { m_simulator = simulator; }

    const std::vector<HeroCommand>& GetCommands() const { return m_commands; }
    bool IsStoppedByHold() const { return m_stoppedByHold; }

    // Written from outside every step (level triggers, tutorial).
    bool inputEnabled = true;
    bool attackEnabled = true;
    bool stopBlockEnabled = true;
    bool swipeEnabled = true;
    int lookDirection = 0;  // 0, or the look-out zone's trigger kind (3 up first, 4 down first)

private:
    void QueueSwipe(SwipeDirection direction);
    void QueueCommand(int flag, int type, bool clearFirst);
    void AgeCommands(float dt);
    void ExecuteCommand();
    void FollowHero(float dt);
    bool IsButtonControl() const;
    IEnemyQueries& Enemies() const;

    bool m_simulator = false;
    CameraFollow m_cameraFollow;
    bool m_hold = false;
    bool m_stoppedByHold = false;
    std::vector<HeroCommand> m_commands;

    Character* m_hero = nullptr;
    engine::CCNode* m_camera = nullptr;
    IEnemyQueries* m_enemies = nullptr;
    std::function<bool()> m_buttonControl;
};

}  // namespace game
