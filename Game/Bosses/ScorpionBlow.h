#pragma once
// The scorpion's melee blow. Its jab, sweep and stamp all land through here: a hero more than 50
// points above the scorpion's feet (up on a ledge, or high in a jump) is out of reach, and the stamp
// shakes the camera on its way down, hit or miss.
#include "Game/Enemies/MeleeAttackType.h"

namespace game {

class ScorpionBlow : public MeleeAttackType {
public:
    // The knock-down value doubles as the blow's id: ScorpionAttack sets it when it starts a blow,
    // and OnHitFrame and the scorpion's push on the hero (Scorpion.cpp) read it back. The jab is the
    // everyday blow; the sweep and the stamp are the heavy ones, armed every so often.
    static constexpr float kOrdinaryKnockDown = 1.0f;   // the head jab ("scorpion_battle_attack_b")
    static constexpr float kSweepKnockDown = 2.0f;      // the torso sweep ("scorpion_battle_attack_a")
    static constexpr float kStampKnockDown = 2.1f;      // the leg stamp ("scorpion_battle_attack_c")
    static constexpr float kMissHeight = 50.0f;         // points above the scorpion's feet

    using MeleeAttackType::MeleeAttackType;

    bool OnHitFrame(const AttackData& attack) override;
};

}  // namespace game
