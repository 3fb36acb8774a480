#pragma once
// A run context that records what the run asked of the level and answers from its fields.
#include <string>
#include <vector>

#include "Game/Progress/RunContext.h"

namespace progresstest {

class FakeRunContext : public game::IRunContext {
public:
    FakeRunContext() { game::IRunContext::SetInstance(this); }
    ~FakeRunContext() override { game::IRunContext::SetInstance(nullptr); }

    void QueueHudCrystals(int32_t amount) override { hudCrystals.push_back(amount); }
    void QueueHudScore(int32_t amount) override { hudScores.push_back(amount); }
    void PlayEffect(const char* name) override { effects.emplace_back(name); }
    void PlayOwnedEffect(int32_t owner, const char* name) override { owned.push_back("play " + std::string(name)); }
    void StopOwnedEffect(int32_t owner, const char* name) override { owned.push_back("stop " + std::string(name)); }
    bool IsSurvival() const override { return survival; }
    bool IsBossEscaped() const override { return bossEscaped; }
    int32_t GetAdventureLevelIndex() const override { return levelIndex; }
    void StandUpHero() override { ++standUps; }
    void ClearHeroControls() override { ++controlClears; }
    game::KillValues GetEnemyValues(game::EnemyType) const override { return enemy; }
    game::KillValues GetBossValues(game::BossType) const override { return boss; }

    bool survival = true;
    bool bossEscaped = false;
    int32_t levelIndex = 0;
    // An enemy worth 10 hit points at every level, one point of score and crystals per hit point.
    game::KillValues enemy{1.f, 1.f, 0.5f, 3, 12, 10.f, 0.f, 10.f, 10.f, 2.f};
    game::KillValues boss{2.f, 3.f, 1.f, 11, -1, 100.f, 0.f, 100.f, 100.f, 1.f};

    std::vector<int32_t> hudCrystals, hudScores;
    std::vector<std::string> effects, owned;
    int standUps = 0, controlClears = 0;
};

}  // namespace progresstest
