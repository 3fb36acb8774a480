#pragma once
// The close strike every enemy has unless its kind brings its own: it can strike when the gap
// between the facing edges is at most its range, with a fixed animation or the one of the zone
// it aims at.
#include "Game/Enemies/EnemyAttackType.h"

namespace game {

class MeleeAttackType : public EnemyAttackType {
public:
    // range: design points, not screen-scaled; animationId 0: the aimed zone's attacker animation.
    MeleeAttackType(float range, CharacterAnimationId animationId) : m_range(range), m_animationId(animationId) {}

    bool CanAttack(const AttackData& attack) override;
    void Prepare(const AttackData& attack) override;

    float GetRange() const { return m_range; }
    CharacterAnimationId GetAnimationId() const { return m_animationId; }

protected:
    float m_range;
    CharacterAnimationId m_animationId;
};

}  // namespace game
