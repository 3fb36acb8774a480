/*
 * Keeps one process-wide pointer to the running level and answers from a stateless fallback while
 * it is null, so callers of Current need no null test.
 */
#include "Game/Characters/ICharacterWorld.h"

namespace game {

namespace {

class NoLevel final : public ICharacterWorld {
public:
    engine::CCNode* GetHudLayer() override { return nullptr; }
    engine::CCPoint GetCameraPosition() override { return engine::CCPoint(0.0f, 0.0f); }
    engine::CCSize GetTileSizeInMetres() override { return engine::CCSize(); }
    bool HasThreatAhead(CharacterBase*) override { return false; }
    bool IsButtonControl() override { return false; }
    int GetPauseCounter() override { return 0; }
    // Leaves the distance unwritten, so it means something only after a true result.
    bool RayCastGround(const b2Vec2&, const b2Vec2&, float&) override { return false; }
    void ReleaseTriggerLatch() override {}
    void SetHudCountdown(float) override {}
    void FinishLevel() override {}
    void OnHeroHurt() override {}
};

NoLevel g_noLevel;
// Constant-initialised, so the level's install from its own static initialiser is never undone.
constinit ICharacterWorld* g_installed = nullptr;

}  // namespace

// The choice is made on each call: a reference kept across an Install still names the earlier
// world.
ICharacterWorld& ICharacterWorld::Current() { return g_installed != nullptr ? *g_installed : g_noLevel; }

void ICharacterWorld::Install(ICharacterWorld* world) { g_installed = world; }

}  // namespace game
