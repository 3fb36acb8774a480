#pragma once
// One way an enemy strikes. The attack behaviour asks its types which can strike the target now,
// prepares the one it picked (the animation to play), tells it of the hit frame and of the end of
// the attack. A type with a step of its own (projectiles in flight, a body sliding to its target) is
// also an IUpdateListener, which the enemy steps every level step, attacking or not; the enemy never
// looks at the others in its step.
#include <memory>

#include "Game/Characters/CharacterAnimation.h"
#include "Game/Physics/IContactListener.h"

namespace game {

struct AttackData;

class EnemyAttackType : public IContactListener {
public:
    virtual ~EnemyAttackType() = default;
    virtual bool CanAttack(const AttackData& attack) { return true; }
    // Chooses the animation of the blow.
    virtual void Prepare(const AttackData& attack) {}
    // True when the blow lands directly (the target takes it when it is also in the enemy's range).
    virtual bool OnHitFrame(const AttackData& attack) { return true; }
    virtual void OnAttackEnd() {}
    virtual bool AllowsRemoval() { return true; }

    void OnPreSolve(PhxEntity* other, b2Contact* contact) override {}
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override {}

    // The animation Prepare chose; empty before.
    const std::shared_ptr<CharacterAnimation>& GetAnimation() const { return m_animation; }

protected:
    std::shared_ptr<CharacterAnimation> m_animation;
};

}  // namespace game
