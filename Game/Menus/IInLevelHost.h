#pragma once
// What the in-level interface (the HUD, the in-game menus, the end-of-run screens) asks of the
// running level: its menus, where the player can go from it, and the state of the run that the
// level's controller keeps (tutorial, control mode, boss). The level implements it and installs
// it; without one every answer is the one of "no level running" and every request does nothing.
#include <cstdint>

namespace game {

class Boss;
class Character;

class IInLevelHost {
public:
    virtual ~IInLevelHost() = default;

    // --- The level's menus ------------------------------------------------------------------
    // The in-game menu slides in over the paused run: the pause menu, or the end-of-run menu.
    virtual void ShowMenu(bool levelFinished) = 0;
    virtual void HideMenu() = 0;
    virtual void ShowCharacterLayer() = 0;

    // --- Leaving the level ------------------------------------------------------------------
    virtual void Restart() = 0;
    // The main menu; with the adventure-map flag (0x40) the world map.
    virtual void QuitToMenu(int32_t flags) = 0;
    // After the last adventure level: the closing story, then the world map.
    virtual void QuitToIntro() = 0;
    virtual void NextLevel() = 0;
    virtual void StartSurvival(int32_t levelType, int32_t flags) = 0;
    // The gameplay-video share view of the run that just ended.
    virtual void ShowShareView() = 0;

    // --- The run ----------------------------------------------------------------------------
    virtual bool IsTutorialRunning() = 0;
    // The tutorial was started again from the options page (it returns to the menu at its end).
    virtual bool IsTutorialFromMenu() = 0;
    // "ButtonControl" is on and no tutorial runs.
    virtual bool IsButtonControl() = 0;
    virtual Character* GetHero() = 0;
    // The living boss, or null.
    virtual Boss* GetBoss() = 0;
    // The run distance left to beat the boss in.
    virtual float GetBossBudget() = 0;
    // The budget ran out before the boss died.
    virtual bool IsBossEscaped() = 0;
    // The adventure level being played (0-based catalogue index).
    virtual int32_t GetAdventureLevelIndex() = 0;

    // The installed host, or the one of no level.
    static IInLevelHost& Current();
    // Installs `host` (not owned; null goes back to no level).
    static void Install(IInLevelHost* host);
};

}  // namespace game
