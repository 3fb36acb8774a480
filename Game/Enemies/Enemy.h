#pragma once
// The common base of every opponent of the hero: the enemy kinds, the enemy-shaped parts of the
// bosses and the bosses. It turns a row of the balance table and a context into a living character
// with hit points and damage for its level, attack energy that comes back over time, a health bar,
// a state machine filled from the enemy-state factory with each state's behaviours, its body, and
// its entry in the registry of living enemies. The kinds change it through the small virtual
// queries below rather than through flags.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Enemies/EnemyContext.h"
#include "Game/Enemies/EnemyDescriptor.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Characters/EnemyStateContext.h"
#include "Game/Characters/IThreat.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

class EnemyAttackType;
class IHealthBar;
struct MovementZone;
class IUpdateListener;

class Enemy : public CharacterBase, public IThreat {
public:
    using Behaviours = EnemyStateContext::Behaviours;
    using AttackTypes = std::vector<std::unique_ptr<EnemyAttackType>>;

    static constexpr float RangeFactor = 1.5f;
    static constexpr float BumpSpeed = 15.0f;  // m/s
    static constexpr float PassThroughHeight = 0.2f;  // metres between the feet of two enemies

    // Registers the new enemy with the registry before it returns.
    Enemy(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const std::string& name);
    ~Enemy() override;

    bool init() override;
    void onEnter() override;
    void Update(float dt) override;
    bool CanBeRemoved() override;
    void Disappear() override;
    void CreatePhysics() override;
    // Final: the step places the enemy every step without a look at its kind's virtual table.
    void setPosition(const engine::CCPoint& position) final { GameObject::setPosition(position); }
    // Final and inline: the behaviours ask it of their enemy every step.
    b2Body* GetBody() final { return m_entity ? m_entity->GetBody() : nullptr; }
    float GetRangeFactor() override { return m_rangeFactor; }
    int GetDamage() override { return m_damage; }

    // --- Blows and contacts --------------------------------------------------------------------
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void OnPreSolve(PhxEntity* other, b2Contact* contact) override;
    // Queues a hit on every living enemy pressed against this one on its right.
    void StaggerTouchingEnemies();
    // The hero ran into it; the caller chooses the direction it is pushed.
    void Bump(bool pushRight);
    b2Vec2 AdjustHitImpulse(const AttackData& attack, const b2Vec2& impulse) override;
    void MakeChieftain();
    // Blinks the alert icon while it attacks; fades it out otherwise.
    void ShowAlert(bool show);

    // --- What the kinds change ----------------------------------------------------------------
    virtual void OnHealthChanged(const std::shared_ptr<AttackData>& attack, int damage, int hitPoints) {}
    virtual void CreateStates();
    virtual Behaviours GetIdle();
    virtual Behaviours GetMove();
    virtual Behaviours GetFall();
    virtual Behaviours GetBlock();
    virtual Behaviours GetAttack();
    virtual Behaviours GetHit();
    virtual AttackTypes GetAttackTypes();
    virtual void PlayHitSound() {}
    virtual void PlayDeathSound() {}
    virtual void PlayTauntSound() {}
    virtual void PlayAttackSound(EnemyAttackType* attackType) {}
    virtual void PlayAttackSwingSound(EnemyAttackType* attackType);
    virtual float GetMoveSpeed() { return GetMoveAnimationSpeed(); }  // m/s
    virtual float GetMoveAnimationSpeed() { return 1.0f; }
    virtual float GetBlockDuration();
    virtual float GetBlockInterval();
    virtual bool IsFrozen() { return m_frozen; }
    virtual bool CanFall() { return true; }
    virtual bool CountsAsKill() { return true; }
    virtual bool StopsHero() { return true; }
    virtual bool AllowsAirAttack() { return true; }
    virtual bool IsTargetable() { return true; }
    virtual bool CanBeStaggered() { return true; }
    virtual bool SkipsBlock() { return false; }
    virtual bool BlocksOtherEnemies() { return true; }
    virtual bool IsSolidToHero() { return true; }
    // Whether it has all it needs to be placed: the factory leaves out a kind whose figure lacks an
    // animation it plays.
    virtual bool IsComplete() const { return true; }
    virtual void ConsumeAttackEnergy(const std::shared_ptr<AttackData>& attack) { m_attackEnergy = 0.0f; }
    virtual void ResetToIdle() { SetState(CharStateBattleIdle); }
    virtual void ApplyChieftainLook() { ApplyOverlay(0); }
    virtual bool ShowsAlertIcon() { return true; }

    // --- Other operations ----------------------------------------------------------------------
    void AddUpdateListener(IUpdateListener* listener) { m_updateListeners.push_back(listener); }
    bool IsTired() const { return m_descriptor.energyMax != 0.0f && m_attackEnergy < m_descriptor.energyNeeded; }
    float GetMoveAnimationRate() { return GetMoveAnimationSpeed() / GetMoveSpeed(); }

    const EnemyDescriptor& GetDescriptor() const { return m_descriptor; }
    const EnemyContext& GetContext() const { return *m_context; }
    int GetLevel() const { return m_level; }
    int GetHitPoints() const { return m_hitPoints; }
    int GetMaxHitPoints() const { return m_maxHitPoints; }
    float GetAttackEnergy() const { return m_attackEnergy; }
    void SetAttackEnergy(float energy) { m_attackEnergy = energy; }
    const ChieftainVariant& GetChieftain() const { return m_chieftain; }
    bool IsChieftain() const { return m_chieftain.id > 0; }
    // Alive, with the character inside its own attack range.
    bool IsThreatTo(CharacterBase& character) override;
    bool IsBumpEnabled() const { return m_bumpEnabled; }
    void SetBumpEnabled(bool enabled) { m_bumpEnabled = enabled; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    PhxEntity* GetPhysicsEntity() const { return m_entity.get(); }
    IHealthBar* GetHealthBar() const { return m_healthBar.get(); }
    engine::CCSprite* GetAlertIcon() const { return m_alertIcon; }
    const std::set<Enemy*>& GetTouchingEnemies() const { return m_touching; }
    // The registry forgets an enemy that leaves it.
    void ForgetTouching(Enemy* other) { m_touching.erase(other); }
    // The movement zone the registry gave it (owned by the registry), or null.
    const MovementZone* GetMovementZone() const { return m_zone; }
    void SetMovementZone(const MovementZone* zone) { m_zone = zone; }

    // The shared owner key of the kinds' taunts and other owned sounds.
    int32_t SoundOwnerKey() const;

protected:
    // Passes the skeleton's reports on, the start of an animation to the kind's OnAnimationStart
    // (which re-applies the weapon's visibility first); the other reports go where they went before.
    class AnimationStartRelay final : public FTCCharacterDelegate {
    public:
        explicit AnimationStartRelay(Enemy& owner) : m_owner(owner) {}
        void OnLoaded(FTCCharacter* skeleton) override;
        void OnReserved(FTCCharacter* skeleton) override;
        void OnAnimationEnd(FTCCharacter* skeleton, const std::string& name) override;
        void OnAnimationStart(FTCCharacter* skeleton, const std::string& name) override;
        void OnAnimationFrame(FTCCharacter* skeleton, int frame) override;
        void OnAnimationLoop(FTCCharacter* skeleton, const std::string& name) override;
        FTCCharacterDelegate* GetInner() const { return m_inner; }
        void SetInner(FTCCharacterDelegate* inner) { m_inner = inner; }

    private:
        Enemy& m_owner;
        FTCCharacterDelegate* m_inner = nullptr;
    };

    // Its hit points are gone: it dies of the blow (which may be none), counted once.
    void Die(const std::shared_ptr<AttackData>& attack);
    // The kill is counted when the kind counts as one.
    void CountKill();
    void HideHealthBar();

    // What every step reads lies together, the descriptor's energy figures right after it.
    std::unique_ptr<PhxEntity> m_entity;
    std::vector<IUpdateListener*> m_updateListeners;  // not owned: the attack behaviour owns them
    float m_energyTimer = 0.0f;
    float m_attackEnergy = 0.0f;
    bool m_frozen = false;
    // The skeleton's delegate once the enemy is set up; held here, where its step reads, as the
    // skeleton reports a frame to it every step.
    AnimationStartRelay m_animationRelay{*this};
    EnemyDescriptor m_descriptor;
    std::unique_ptr<IHealthBar> m_healthBar;
    bool m_countedInLevel = false;
    std::set<Enemy*> m_touching;  // not owned
    const MovementZone* m_zone = nullptr;  // not owned
    std::unique_ptr<EnemyContext> m_context;
    int m_level = 0;
    int m_hitPoints = 0;
    int m_maxHitPoints = 0;
    int m_damage = 0;
    float m_rangeFactor = RangeFactor;
    bool m_bumpEnabled = true;
    ChieftainVariant m_chieftain;
    engine::CCSprite* m_alertIcon = nullptr;  // retained by its attached node
};

}  // namespace game
