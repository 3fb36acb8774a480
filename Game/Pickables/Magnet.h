#pragma once
// The magnet (kind 6, "magnet", "ultra"): for a while every crystal closer than 200 design points
// to the hero's torso and not behind it flies to him. Its timer is shared with the start-with-magnet
// boost; the HUD shows its duration and what remains.
#include "Game/Pickables/TimedPowerUp.h"

namespace game {

class Magnet : public TimedPowerUp<Magnet> {
public:
    static constexpr int kKind = 6;
    static constexpr EProducts kUpgrade = ProductUpgradeMagnet;
    static constexpr EProducts kBoost = ProductBoostMagnet;
    static constexpr float kRange = 200.0f;  // design points

    using TimedPowerUp::TimedPowerUp;
    static bool Register();

private:
    friend class TimedPowerUp<Magnet>;
    // Pulls while time remains.
    static void ApplyStep(bool running);
};

}  // namespace game
