/*
 * Passes what a boss reports or asks on to the game controller's countdown and hero, or to the
 * current level object host. Install links both directions: bosses reach the level through
 * IBossWorld, and the countdown gets its bosses from BossSpawner. The object keeps no state, so
 * every answer is looked up at the moment of the call.
 */
#include "Game/Level/Scene/LevelBossWorld.h"

#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroJump.h"
#include "Game/Level/Session/GameController.h"
#include "Game/LevelFramework/ILevelObjectHost.h"

namespace game {

void LevelBossWorld::Install() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // pointer handed over below stays valid.
    static LevelBossWorld world;
    IBossWorld::SetInstance(&world);
    GameController::Instance().GetBossCountdown().SetSpawner([](int kind) { return BossSpawner::Spawn(kind); });
}

void LevelBossWorld::OnBossKilled(Boss*) { GameController::Instance().GetBossCountdown().OnKilled(); }

void LevelBossWorld::OnBossRemoved(Boss* boss) {
    // Only the run's own boss: a preloaded one going must not make the countdown forget it.
    BossCountdown& countdown = GameController::Instance().GetBossCountdown();
    if (countdown.GetBoss() == boss) countdown.OnRemoved();
}

void LevelBossWorld::SetHeroHeld(bool held) {
    if (Character* hero = GameController::Instance().GetHero()) hero->SetHeldByBoss(held);
}

bool LevelBossWorld::IsHeroComingDown() {
    Character* hero = GameController::Instance().GetHero();
    // Only the jump state can count as coming down; with no hero or in another state the answer is
    // false before the cast is tried.
    if (hero == nullptr || hero->GetCurrentStateId() != CharStateJump) return false;
    auto* jump = dynamic_cast<HeroJump*>(hero->GetCurrentState());
    return jump != nullptr && !jump->IsRising();
}

float LevelBossWorld::GetHeroTopSpeed() {
    Character* hero = GameController::Instance().GetHero();
    // Without a hero the class constant stands in, so the caller gets a speed either way.
    return hero != nullptr ? hero->GetRunSpeed() : Character::RunSpeed;
}

void LevelBossWorld::ShakeCamera(float duration, const engine::CCPoint& source, float amplitude) {
    if (ILevelObjectHost* host = ILevelObjectHost::Current()) host->ShakeCamera(duration, source, amplitude);
}

}  // namespace game
