#pragma once
// What a boss needs of the running level beyond what every enemy asks (IEnemyWorld): to report
// its death and its removal to the run's boss countdown, to hold the hero or read his running,
// and to shake the camera. The level installs its answer; without one a boss reports to no one.
#include "Engine/engine.h"

namespace game {

class Boss;

class IBossWorld {
public:
    // The boss's hit points reached 0: the level asks for its end segment and the HUD lets the boss
    // bar go.
    virtual void OnBossKilled(Boss* boss) = 0;
    // The boss is being destroyed; the level forgets it when it is the run's boss.
    virtual void OnBossRemoved(Boss* boss) = 0;
    // While held, the hero stays in battle idle.
    virtual void SetHeroHeld(bool held) = 0;
    // The hero jumps and is past the rise of his jump, coming down.
    virtual bool IsHeroComingDown() = 0;
    // The hero's top running speed (m/s).
    virtual float GetHeroTopSpeed() = 0;
    // A vertical camera shake from a source (design points) over `duration` seconds.
    virtual void ShakeCamera(float duration, const engine::CCPoint& source, float amplitude) = 0;

    static IBossWorld& Instance();
    // Not owned; null puts back the empty world.
    static void SetInstance(IBossWorld* world);

protected:
    ~IBossWorld() = default;
};

}  // namespace game
