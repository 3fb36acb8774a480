#pragma once
// The run's view of the running level: the HUD counters through the current level, the sounds,
// the game controller's mode and boss, the level session's adventure level, and the hero's
// stand-up and controls. The level installs it while its hero exists.
#include "Game/Progress/RunContext.h"

namespace game {

class LevelRunContext final : public IRunContext {
public:
    void QueueHudCrystals(int32_t amount) override;
    void QueueHudScore(int32_t amount) override;
    void PlayEffect(const char* name) override;
    void PlayOwnedEffect(int32_t owner, const char* name) override;
    void StopOwnedEffect(int32_t owner, const char* name) override;

    bool IsSurvival() const override;
    bool IsBossEscaped() const override;
    int32_t GetAdventureLevelIndex() const override;

    void StandUpHero() override;
    void ClearHeroControls() override;

    // The enemy and boss kinds' descriptors come with their kinds; until then no kind has values.
    KillValues GetEnemyValues(EnemyType kind) const override;
    KillValues GetBossValues(BossType kind) const override;
};

}  // namespace game
