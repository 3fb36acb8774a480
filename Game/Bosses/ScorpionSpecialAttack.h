#pragma once
// The scorpion's claw blow (all three of its attacks): a melee blow that misses a hero more than
// 50 points above it, the heavy stamp shaking the camera first, hit or not.
#include "Game/Enemies/MeleeAttackType.h"

namespace game {

class ScorpionSpecialAttack : public MeleeAttackType {
public:
    // Knock-down values that tell the three blows apart.
    static constexpr float kOrdinaryKnockDown = 1.0f;   // attack b
    static constexpr float kSweepKnockDown = 2.0f;      // attack a
    static constexpr float kStampKnockDown = 2.1f;      // attack c
    static constexpr float kMissHeight = 50.0f;         // design points above the attacker

    using MeleeAttackType::MeleeAttackType;

    bool OnHitFrame(const AttackData& attack) override;
};

}  // namespace game
