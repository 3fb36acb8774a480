/*
 * Sorts the blows by animation id once, then picks one per attack. Each choice writes the
 * knock-down into the shared attack data and sets the owner's damage flag, which
 * Scorpion::GetDamage reads.
 */
#include "Game/Bosses/ScorpionAttack.h"

#include "Game/Bosses/Scorpion.h"
#include "Game/Bosses/ScorpionBlow.h"
#include "Game/Characters/AttackData.h"
#include "Game/Foundation/Random.h"

namespace game {

ScorpionAttack::ScorpionAttack(Scorpion* owner, AttackTypes attackTypes)
    : StandardAttack(owner, std::move(attackTypes)), m_scorpion(owner) {
    // Reads the base's member, since the parameter has been moved from. The pointers kept here are
    // borrowed from that list.
    for (const auto& type : m_attackTypes) {
        auto* melee = dynamic_cast<MeleeAttackType*>(type.get());
        if (melee == nullptr) continue;
        switch (melee->GetAnimationId()) {
            case AnimAttackHead: m_attackB = melee; break;
            case AnimAttackTorso: m_attackA = melee; break;
            case AnimAttackLegs: m_attackC = melee; break;
            default: break;
        }
    }
}

EnemyAttackType* ScorpionAttack::ChooseAttackType() {
    if (m_data == nullptr) return nullptr;
    if (m_specialArmed) {
        const bool sweep = Random::Int(0, 101) < 51;
        MeleeAttackType* candidate = sweep ? m_attackA : m_attackC;
        if (candidate != nullptr && candidate->CanAttack(*m_data)) {
            m_specialArmed = false;
            m_data->knockDown = sweep ? ScorpionBlow::kSweepKnockDown : ScorpionBlow::kStampKnockDown;
            m_data->unblockable = true;
            m_scorpion->SetSpecialDamage(true);
            m_scorpion->SetAttackEnergy(0.0f);
            return candidate;
        }
    }
    // Also reached when an armed special is out of reach. Scorpion::Update raises the damage flag
    // on arming, so without this reset the ordinary blow would deal special damage.
    m_scorpion->SetSpecialDamage(false);
    m_scorpion->SetAttackEnergy(0.0f);
    if (m_attackB != nullptr && m_attackB->CanAttack(*m_data)) {
        m_data->knockDown = ScorpionBlow::kOrdinaryKnockDown;
        return m_attackB;
    }
    return nullptr;
}

}  // namespace game
