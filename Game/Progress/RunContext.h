#pragma once
// What the run's record reaches outside progress: the level it runs in (HUD counters, mode, the
// adventure level), the sounds, the hero's stand-up and controls, and the kind tables of enemies
// and bosses. The level installs an implementation over its own classes while a run exists; without
// one (menus, tests that do not care) every call does nothing and the kind tables are empty.
#include <cstdint>

#include "Game/Foundation/GameEnums.h"
#include "Game/Progress/LevelCatalogue.h"

namespace game {

// The per-kind values the run reads from an enemy's or a boss's descriptor.
struct KillValues {
    float experienceFactor = 0.f;
    float scoreFactor = 0.f;
    float crystalFactor = 0.f;
    int32_t killAchievementKind = 0;  // the kind's own kill counter (achievements)
    int32_t killQuestId = -1;         // the kind's own kill quest, -1 none
    float hpBase = 0.f, hpPerLevel = 0.f, hpMin = 0.f, hpMax = 0.f;
    float chieftainRewardFactor = 1.f;  // of the kind's first chieftain variant; 1 without one

    // The kind's hit points at a level, clamped as the enemy itself clamps them.
    float HitPoints(int32_t level) const;
};

class IRunContext {
public:
    virtual ~IRunContext() = default;

    // The current level's HUD counter animations ("+{0}").
    virtual void QueueHudCrystals(int32_t amount) = 0;
    virtual void QueueHudScore(int32_t amount) = 0;
    virtual void PlayEffect(const char* name) = 0;
    virtual void PlayOwnedEffect(int32_t owner, const char* name) = 0;
    virtual void StopOwnedEffect(int32_t owner, const char* name) = 0;

    // The game controller's survival flag and boss-escaped flag.
    virtual bool IsSurvival() const = 0;
    virtual bool IsBossEscaped() const = 0;
    // The level session's current adventure level (index into the catalogue).
    virtual int32_t GetAdventureLevelIndex() const = 0;

    // The hero stands up from its ragdoll; the hero's controls and the touch tracker are cleared.
    virtual void StandUpHero() = 0;
    virtual void ClearHeroControls() = 0;

    virtual KillValues GetEnemyValues(EnemyType kind) const = 0;
    virtual KillValues GetBossValues(BossType kind) const = 0;

    // The installed context, or null.
    static IRunContext* Instance();
    // Not owned; null removes it. A context's kind tables stay the same while it is installed.
    static void SetInstance(IRunContext* context);
    // Moves with every SetInstance: what was read from the context before may be stale.
    static uint64_t Generation();
};

}  // namespace game
