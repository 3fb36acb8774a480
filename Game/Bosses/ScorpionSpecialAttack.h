#pragma once
// How a scorpion's blow lands, for every one of its three attacks: it misses a hero standing more
// than 50 points above the scorpion's feet (on a ledge, or high in a jump), and the leg stamp shakes
// the camera as it comes down, whether it lands or not.
#include "Game/Enemies/MeleeAttackType.h"

namespace game {

class ScorpionSpecialAttack : public MeleeAttackType {
public:
    // The knock-down each blow carries. The scorpion's attack sets it when it picks a blow; the blow
    // and the push the scorpion gives the hero read it to know which of the three struck. The jab
    // is its everyday blow; the sweep and the stamp are the heavy blows it arms now and then.
    static constexpr float kOrdinaryKnockDown = 1.0f;   // the head jab ("scorpion_battle_attack_b")
    static constexpr float kSweepKnockDown = 2.0f;      // the torso sweep ("scorpion_battle_attack_a")
    static constexpr float kStampKnockDown = 2.1f;      // the leg stamp ("scorpion_battle_attack_c")
    static constexpr float kMissHeight = 50.0f;         // design points above the scorpion's feet

    using MeleeAttackType::MeleeAttackType;

    bool OnHitFrame(const AttackData& attack) override;
};

}  // namespace game
