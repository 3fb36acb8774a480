/*
 * Keeps one timer per upgrade for the whole process and runs its effect from Step. Step counts
 * down both the remaining time and the start delay, and the inventory supplies the upgrade level
 * and the start boosts.
 */
#include "Game/Pickables/TimedPowerUp.h"

#include <map>

#include "Engine/Base/ProgramState.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Progress/Inventory.h"

namespace game {
namespace {

std::map<EProducts, PowerUpTimer>& Timers() {
    static std::map<EProducts, PowerUpTimer> timers;
    return timers;
}

// A level that loads resets them; a test that starts none would find the last test's running.
const bool kResetRegistered = engine::ProgramState::AddReset("pickables: power-up timers", engine::StateScope::kProcess, [] {
    // The timers are reset in place, not erased, so references from Of stay valid.
    for (auto& [upgrade, timer] : Timers()) timer.Reset();
});

}  // namespace

PowerUpTimer& PowerUpTimer::Of(EProducts upgrade, EProducts boost) {
    // The first call for an upgrade fixes its boost; a later call with another boost gets the
    // existing timer unchanged.
    return Timers().try_emplace(upgrade, upgrade, boost).first->second;
}

float PowerUpTimer::GetDuration() const {
    const float level = static_cast<float>(Inventory::Instance().GetCount(m_upgrade));
    // Level 0 gives 15 seconds and level 5 gives 30, or 60 in game mode 0.
    const float seconds = 3.0f * level + 15.0f;
    ILevelObjectHost* host = ILevelObjectHost::Current();
    return host != nullptr && host->GetGameMode() == 0 ? seconds * 2.0f : seconds;
}

void PowerUpTimer::Reset() {
    m_remaining = 0.0f;
    m_startDelay = 0.0f;
}

void PowerUpTimer::SpendStartBoost(float seconds) {
    Inventory& inventory = Inventory::Instance();
    // The delay starts only if an item was really removed.
    if (inventory.GetCount(m_boost) > 0 && inventory.Remove(m_boost, 1)) StartDelayed(seconds);
}

void PowerUpTimer::Step(float dt, void (*effect)(bool running)) {
    // Sampled before the countdown: with 0.1 left and a dt of 0.25 the effect still gets true, and
    // false on the next step.
    const bool running = m_remaining > 0.0f;
    effect(running);
    if (running)
        m_remaining -= dt;
    else
        m_remaining = 0.0f;
    if (m_startDelay > 0.0f) {
        m_startDelay -= dt;
        if (m_startDelay < 0.0f) m_remaining = GetDuration();
    }
}

}  // namespace game
