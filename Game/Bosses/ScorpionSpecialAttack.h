#pragma once
// The blow of the scorpion's three attacks (the head jab, the torso sweep and the leg stamp): a melee
// blow that misses a hero more than 50 points above the scorpion; the stamp shakes the camera first,
// whether it lands or not.
#include "Game/Enemies/MeleeAttackType.h"

namespace game {

class ScorpionSpecialAttack : public MeleeAttackType {
public:
    // Knock-down values that tell the three blows apart.
    static constexpr float kOrdinaryKnockDown = 1.0f;   // the head jab ("scorpion_battle_attack_b")
    static constexpr float kSweepKnockDown = 2.0f;      // the torso sweep ("scorpion_battle_attack_a")
    static constexpr float kStampKnockDown = 2.1f;      // the leg stamp ("scorpion_battle_attack_c")
    static constexpr float kMissHeight = 50.0f;         // design points above the attacker

    using MeleeAttackType::MeleeAttackType;

    bool OnHitFrame(const AttackData& attack) override;
};

}  // namespace game
