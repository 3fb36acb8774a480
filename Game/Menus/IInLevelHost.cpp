/*
 * Keeps one global pointer to the installed host and falls back to a static do-nothing host when
 * it is null, so callers of Current() get a usable reference without a null check.
 */
#include "Game/Menus/IInLevelHost.h"

namespace game {

namespace {

class NoLevel final : public IInLevelHost {
public:
    void ShowMenu(bool) override {}
    void HideMenu() override {}
    void ShowCharacterLayer() override {}
    void Restart() override {}
    void QuitToMenu(int32_t) override {}
    void QuitToIntro() override {}
    void NextLevel() override {}
    void StartSurvival(int32_t, int32_t) override {}
    void ShowShareView() override {}
    bool IsTutorialRunning() override { return false; }
    bool IsTutorialFromMenu() override { return false; }
    bool IsButtonControl() override { return false; }
    // The hero and boss pointers can be null even though the host reference never is.
    Character* GetHero() override { return nullptr; }
    Boss* GetBoss() override { return nullptr; }
    float GetBossBudget() override { return 0.f; }
    bool IsBossEscaped() override { return false; }
    int32_t GetAdventureLevelIndex() override { return 0; }
};

NoLevel g_noLevel;
// Constant-initialised, so the level's install from its own static initialiser is never undone.
constinit IInLevelHost* g_installed = nullptr;

}  // namespace

IInLevelHost& IInLevelHost::Current() { return g_installed != nullptr ? *g_installed : g_noLevel; }

// Only the pointer is kept, so a host has to be uninstalled before it is destroyed.
void IInLevelHost::Install(IInLevelHost* host) { g_installed = host; }

}  // namespace game
