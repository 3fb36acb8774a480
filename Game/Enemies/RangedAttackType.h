#pragma once
// The attack of an enemy that throws or shoots: it can strike when the target lies within a band of
// distances, launches one projectile of its definition at the hit frame (so the blow lands only
// when the projectile touches the hero), keeps its projectiles in flight, kills those that hit or
// left the keep area and destroys the dead ones. Its projectiles' bodies name it as their contact
// owner, so the hero finds it when one touches him.
#include <memory>
#include <vector>

#include "Engine/engine.h"
#include "Game/Characters/IProjectileOwner.h"
#include "Game/Enemies/EnemyAttackType.h"
#include "Game/Enemies/IUpdateListener.h"

namespace game {

class Enemy;
class ProjectileDef;
struct Projectile;

class RangedAttackType : public EnemyAttackType, public IUpdateListener, public IProjectileOwner {
public:
    static constexpr float KnockDown = 0.2f;
    static constexpr float KeepMargin = 150.0f;  // design points left of and below the screen

    // What a callback is told: the projectile and the blow, either may be none.
    struct ProjectileEventArgs {
        Projectile* projectile = nullptr;
        AttackData* attack = nullptr;
    };
    // A target and a function, called as function(target, this attack, arguments) when the target is set.
    struct Callback {
        void* target = nullptr;
        void (*function)(void* target, RangedAttackType* sender, ProjectileEventArgs& args) = nullptr;
        void operator()(RangedAttackType* sender, ProjectileEventArgs& args) const {
            if (target != nullptr && function != nullptr) function(target, sender, args);
        }
    };

    // Takes the definition over. Ranges in design points; animationId the shooter's throw.
    RangedAttackType(Enemy* owner, std::unique_ptr<ProjectileDef> definition, float minRange, float maxRange,
                     CharacterAnimationId animationId);
    ~RangedAttackType() override;

    void Update(float dt) override;
    bool CanAttack(const AttackData& attack) override;
    void Prepare(const AttackData& attack) override;
    // Launches; the blow lands only when the projectile does.
    bool OnHitFrame(const AttackData& attack) override;
    // False while a live projectile is still right of the screen.
    bool AllowsRemoval() override;

    // The projectile behind the entity reacts to the hit, then the hit callback runs (also for an
    // entity the owner made itself with this attack as its contact owner).
    void OnProjectileHit(PhxEntity* projectile, const std::shared_ptr<AttackData>& data) override;
    IAttacker* GetProjectileAttacker() override;
    float GetKnockDown() override { return m_knockDown; }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    float GetMinRange() const { return m_minRange; }
    float GetMaxRange() const { return m_maxRange; }
    CharacterAnimationId GetAnimationId() const { return m_animationId; }
    const std::vector<std::unique_ptr<Projectile>>& GetProjectiles() const { return m_projectiles; }
    ProjectileDef* GetDefinition() const { return m_definition.get(); }
    const engine::CCRect& GetKeepArea() const { return m_keepArea; }
    // For a shooter that throws from beyond the screen's edge (world points).
    void SetKeepArea(const engine::CCRect& area) { m_keepArea = area; }

    Callback onLaunched;
    Callback onRemoved;
    Callback onHit;

private:
    std::unique_ptr<ProjectileDef> m_definition;
    float m_minRange;
    float m_maxRange;
    CharacterAnimationId m_animationId;
    float m_knockDown = KnockDown;
    Enemy* m_owner;  // not owned; may be none
    bool m_enabled = true;
    std::vector<std::unique_ptr<Projectile>> m_projectiles;
    engine::CCRect m_keepArea;
};

}  // namespace game
