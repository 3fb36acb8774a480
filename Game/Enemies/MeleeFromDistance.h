#pragma once
// A close strike dealt from afar: during the wind-up of its animation the attacker's body is carried
// along a line toward the target (a share of the way, following the target as it moves), and after
// the hit frame it is carried back to where it started, moved on by as far as the target has run.
// The blow itself lands as an ordinary melee blow at the hit frame.
#include "Game/Enemies/EnemyAttackType.h"
#include "Game/Enemies/IUpdateListener.h"

#include <box2d/box2d.h>

namespace game {

class CharacterBase;
class Enemy;

class MeleeFromDistance : public EnemyAttackType, public IUpdateListener {
public:
    // range: design points (no lower bound); approachFactor: the share of the way covered.
    MeleeFromDistance(float range, CharacterAnimationId animationId, float approachFactor);

    void Update(float dt) override;
    bool CanAttack(const AttackData& attack) override;
    void Prepare(const AttackData& attack) override;
    void OnAttackEnd() override { m_attacker = nullptr; }

    float GetRange() const { return m_range; }
    CharacterAnimationId GetAnimationId() const { return m_animationId; }
    bool IsApproaching() const { return m_approaching; }
    bool IsActive() const { return m_attacker != nullptr; }
    const b2Vec2& GetOrigin() const { return m_origin; }
    const b2Vec2& GetAimOffset() const { return m_aimOffset; }

private:
    float m_range;
    float m_approachFactor;
    CharacterAnimationId m_animationId;
    Enemy* m_attacker = nullptr;  // not owned; none while idle
    float m_timeToHit = 0.0f;     // seconds
    float m_timeAfterHit = 0.0f;  // seconds
    float m_elapsed = 0.0f;       // seconds in the current leg
    b2Vec2 m_origin{0.0f, 0.0f};  // metres
    b2Vec2 m_legStart{0.0f, 0.0f};
    b2Vec2 m_targetStart{0.0f, 0.0f};
    b2Vec2 m_aimOffset{0.0f, 0.0f};
    CharacterBase* m_target = nullptr;  // not owned
    bool m_approaching = false;
};

}  // namespace game
