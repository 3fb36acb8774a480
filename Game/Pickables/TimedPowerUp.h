#pragma once
// The base of the power-ups that last a while (the magnet, immortality): one timer per kind for the
// whole program, filled when a pickable of the kind is collected or when its start boost's delay
// runs out. Each kind registers the level's hooks that reset its timer at load, step it every fixed
// step and spend its start boost; it gives only its upgrade and start-boost products and what it
// does on a step.
#include <string>

#include "Game/Foundation/ShopTypes.h"
#include "Game/LevelFramework/LevelKindHooks.h"
#include "Game/Pickables/UltraPickable.h"

namespace game {

// A power-up's time: what remains of it and a delayed start (seconds).
class PowerUpTimer {
public:
    PowerUpTimer(EProducts upgrade, EProducts boost) : m_upgrade(upgrade), m_boost(boost) {}
    // The program's one timer of the power-up with these upgrade and start-boost products.
    static PowerUpTimer& Of(EProducts upgrade, EProducts boost);

    // 15 s plus 3 per level of the upgrade product, doubled in adventure (seconds).
    float GetDuration() const;
    float GetRemaining() const { return m_remaining; }
    // Fills the time with a whole duration.
    void Start() { m_remaining = GetDuration(); }
    // No time and no delayed start.
    void Reset();
    // Fills the time once `seconds` have passed (a later call replaces the wait).
    void StartDelayed(float seconds) { m_startDelay = seconds; }
    // Spends one start boost the player owns, if any, on a start `seconds` from now.
    void SpendStartBoost(float seconds);
    // One step: `effect` learns whether time remained at the step's start, then the time counts
    // down and the delayed start runs.
    void Step(float dt, void (*effect)(bool running));

private:
    EProducts m_upgrade;
    EProducts m_boost;
    float m_remaining = 0.0f;   // seconds
    float m_startDelay = 0.0f;  // seconds
};

// `Kind` names its upgrade and start-boost products as `kUpgrade` and `kBoost` and answers
// `ApplyStep(bool running)` each step.
template <class Kind>
class TimedPowerUp : public UltraPickable {
public:
    using UltraPickable::UltraPickable;

    static float GetDuration() { return Timer().GetDuration(); }
    static float GetRemaining() { return Timer().GetRemaining(); }
    static void Reset() { Timer().Reset(); }
    // (Named apart from the object's own Update, which it cannot share a signature with.)
    static void UpdateTimer(float dt) { Timer().Step(dt, &Kind::ApplyStep); }
    static void StartDelayed(float seconds) { Timer().StartDelayed(seconds); }
    static void SpendStartBoost(float seconds) { Timer().SpendStartBoost(seconds); }
    static bool RegisterLevelHooks(const std::string& name) {
        return LevelKindHookRegistry::Register(
            name, {.atLoad = &Reset, .atStep = &UpdateTimer, .atBoosts = &SpendStartBoost});
    }

protected:
    void OnCollected() override {
        UltraPickable::OnCollected();
        Timer().Start();
    }

private:
    // Found once: the step asks for it every fixed step, and the timers never move.
    static PowerUpTimer& Timer() {
        static PowerUpTimer& timer = PowerUpTimer::Of(Kind::kUpgrade, Kind::kBoost);
        return timer;
    }
};

}  // namespace game
