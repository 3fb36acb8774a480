#pragma once
// The scorpion's legs: a second figure under the scorpion's body that only animates the legs. The
// scorpion places, steps and animates it and kills it with the blow that kills the body; it never
// acts on its own, never counts as a kill, and no level places one.
#include "Game/Enemies/Enemy.h"

namespace game {

class ScorpionLegs : public Enemy {
public:
    static constexpr int kEnemyType = 18;

    static bool Register();

    ScorpionLegs(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context);

    bool init() override;
    std::string GetName() const override { return "Boss::ScorpionLegs"; }
    std::shared_ptr<FTCSettings> LoadSettings() override;
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    bool IsFrozen() override { return true; }
    bool CountsAsKill() override { return false; }
    bool BlocksOtherEnemies() override { return false; }
    void ResetToIdle() override {}
    bool ShowsAlertIcon() override { return false; }
};

}  // namespace game
