#pragma once
// The contact owner of an enemy projectile's physics entity (kind 8): the ranged attack that threw
// it. Whoever the projectile touches learns from it who attacks and how hard the blow knocks down,
// and tells it of the hit.
#include <memory>

namespace game {

class IAttacker;
class PhxEntity;
struct AttackData;

class IProjectileOwner {
public:
    // The enemy that threw it (the attacker of its blows), may be none.
    virtual IAttacker* GetProjectileAttacker() = 0;
    virtual float GetKnockDown() = 0;
    // The projectile owning `projectile` reacts to the hit.
    virtual void OnProjectileHit(PhxEntity* projectile, const std::shared_ptr<AttackData>& data) = 0;

protected:
    ~IProjectileOwner() = default;
};

}  // namespace game
