// The running level as the in-level interface (HUD, in-game menus) sees it: every request goes to
// the level session's current level, the session itself or the game controller.
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Menus/IInLevelHost.h"

namespace game {

namespace {

// Null while no level is current, so every use below tests it first.
LevelBase* Level() { return LevelSession::Instance().GetCurrentLevel(); }

// Sorts requests by owner: menus belong to the level, moving between levels to the session, and
// hero, boss and tutorial to the game controller. It holds no state of its own, so it serves every
// level in turn without being installed again.
class LevelInterfaceHost final : public IInLevelHost {
public:
    void ShowMenu(bool levelFinished) override {
        // With no current level a menu request is simply dropped.
        if (LevelBase* level = Level()) level->GetMenus().ShowMenu(levelFinished);
    }
    void HideMenu() override {
        if (LevelBase* level = Level()) level->GetMenus().HideMenu();
    }
    void ShowCharacterLayer() override {
        if (LevelBase* level = Level()) level->GetMenus().ShowCharacterLayer();
    }
    // Restarting, quitting and moving on go straight to the session, so they need no current level
    // to be passed on.
    void Restart() override { LevelSession::Instance().Restart(); }
    void QuitToMenu(int32_t flags) override { LevelSession::Instance().QuitToMenu(flags); }
    void QuitToIntro() override { LevelSession::Instance().QuitToIntro(); }
    void NextLevel() override { LevelSession::Instance().NextLevel(); }
    void StartSurvival(int32_t levelType, int32_t flags) override {
        LevelSession::Instance().StartSurvival(levelType, flags);
    }
    void ShowShareView() override { LevelSession::Instance().ShowShareViewOfTheRun(); }
    bool IsTutorialRunning() override { return GameController::Instance().GetTutorial().IsRunning(); }
    bool IsTutorialFromMenu() override {
        LevelBase* level = Level();
        // With no level the answer is false, the same as for a level that does not return to the
        // menu.
        return level != nullptr && level->IsReturnToMenu();
    }
    bool IsButtonControl() override { return GameController::Instance().IsButtonControl(); }
    Character* GetHero() override { return GameController::Instance().GetHero(); }
    // Boss, budget and escape are all read from the one countdown; the boss can be null when it
    // has none.
    Boss* GetBoss() override { return GameController::Instance().GetBossCountdown().GetBoss(); }
    float GetBossBudget() override { return GameController::Instance().GetBossCountdown().GetBudget(); }
    // A boss counts as escaped once the countdown has timed out.
    bool IsBossEscaped() override { return GameController::Instance().GetBossCountdown().IsTimedOut(); }
    int32_t GetAdventureLevelIndex() override { return LevelSession::Instance().GetAdventureLevelIndex(); }
};

// Has static storage, so the pointer installed below stays valid while the program runs.
LevelInterfaceHost g_levelHost;
// The flag's initialiser does the installing: Install runs first, and the comma expression then
// yields true.
const bool s_installed = (IInLevelHost::Install(&g_levelHost), true);

}  // namespace

}  // namespace game
