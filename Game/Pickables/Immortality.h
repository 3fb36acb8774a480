#pragma once
// Immortality (kind 9, "immortality", "ultra"): for a while the hero takes no damage. Its timer is
// shared with the start-immortal boost; each step it sets the run's hero-immortal flag, which it
// alone writes. The level steps it right after the magnet.
#include "Game/Pickables/TimedPowerUp.h"

namespace game {

class Immortality : public TimedPowerUp<Immortality> {
public:
    static constexpr int kKind = 9;
    static constexpr EProducts kUpgrade = ProductUpgradeImmortality;
    static constexpr EProducts kBoost = ProductBoostImmortality;

    using TimedPowerUp::TimedPowerUp;
    static bool Register();

private:
    friend class TimedPowerUp<Immortality>;
    // The flag of this step is whether time remained at its start.
    static void ApplyStep(bool running);
};

}  // namespace game
