#pragma once
// The scorpion's attack state: once its special is armed it tries the sweep or the stamp (even
// chance; unblockable, the special damage, knock-down 2.0 or 2.1), else its ordinary blow
// (knock-down 1.0). An armed special out of reach stays armed. Every choice empties its energy.
#include "Game/Enemies/Behaviours/StandardAttack.h"

namespace game {

class MeleeAttackType;
class Scorpion;

class ScorpionAttack : public StandardAttack {
public:
    ScorpionAttack(Scorpion* owner, AttackTypes attackTypes);

    EnemyAttackType* ChooseAttackType() override;

    void SetSpecialArmed(bool armed) { m_specialArmed = armed; }
    bool IsSpecialArmed() const { return m_specialArmed; }

private:
    Scorpion* m_scorpion;  // not owned: the owner
    bool m_specialArmed = false;
    MeleeAttackType* m_attackA = nullptr;  // the sweep (40); owned by the base
    MeleeAttackType* m_attackC = nullptr;  // the stamp (41)
    MeleeAttackType* m_attackB = nullptr;  // the ordinary blow (39)
};

}  // namespace game
