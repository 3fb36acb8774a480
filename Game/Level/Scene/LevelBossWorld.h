#pragma once
// The level's answer to what a boss asks of it (its death and removal for the run's countdown,
// holding the hero, his running speed, the camera shake), and the boss spawner of the game
// controller's countdown.
#include "Game/Bosses/IBossWorld.h"

namespace game {

class LevelBossWorld final : public IBossWorld {
public:
    // Makes the level the bosses' world and the boss factory the countdown's spawner.
    static void Install();

    void OnBossKilled(Boss* boss) override;
    void OnBossRemoved(Boss* boss) override;
    void SetHeroHeld(bool held) override;
    bool IsHeroComingDown() override;
    float GetHeroTopSpeed() override;
    void ShakeCamera(float duration, const engine::CCPoint& source, float amplitude) override;
};

}  // namespace game
