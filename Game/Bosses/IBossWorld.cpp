/*
 * Keeps the one world that bosses report to: Instance returns the installed world or, while none
 * is set, a shared empty one that ignores reports and gives fixed answers, such as 8 m/s.
 */
#include "Game/Bosses/IBossWorld.h"

namespace game {

namespace {

class NoBossWorld final : public IBossWorld {
public:
    void OnBossKilled(Boss*) override {}
    void OnBossRemoved(Boss*) override {}
    void SetHeroHeld(bool) override {}
    bool IsHeroComingDown() override { return false; }
    float GetHeroTopSpeed() override { return 8.0f; }
    void ShakeCamera(float, const engine::CCPoint&, float) override {}
};

NoBossWorld g_noWorld;
IBossWorld* g_world = nullptr;

}  // namespace

IBossWorld& IBossWorld::Instance() { return g_world != nullptr ? *g_world : g_noWorld; }

void IBossWorld::SetInstance(IBossWorld* world) { g_world = world; }

}  // namespace game
