#pragma once
// One of the electric eye's three tentacles: an enemy that only the eye makes, places every step
// at its own offset from the eye, orders to attack and kills when the eye's feeler pool runs out.
// It cannot be aimed at, loses no hit points of its own, and attacks by launching a homing star.
#include <memory>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/RangedAttackType.h"

namespace game {

class Feeler : public Enemy {
public:
    static constexpr int kEnemyType = 15;
    static constexpr float kStarMinRange = 50.0f;   // design points
    static constexpr float kStarMaxRange = 400.0f;

    // Null when its init failed (always in a preloading context, once its figures are cached).
    static Feeler* Create(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context,
                          const engine::CCPoint& offset);

    Feeler(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const engine::CCPoint& offset);
    ~Feeler() override;

    bool init() override;
    void onEnter() override;
    void Update(float dt) override;
    std::string GetName() const override { return "Boss::Feeler"; }
    std::shared_ptr<FTCSettings> LoadSettings() override;
    float GetAttackRange() override { return 1500.0f; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override;
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    AttackTypes GetAttackTypes() override;
    void PlayDeathSound() override;
    bool IsFrozen() override { return true; }
    bool IsTargetable() override { return false; }
    bool BlocksOtherEnemies() override { return false; }
    bool ShowsAlertIcon() override { return false; }
    // A feeler loses no hit points to blows: only its eye kills it.
    void OnAttacked(IAttacker*, const std::shared_ptr<AttackData>&) override {}

    // The attack effect over the feeler, shown while the eye orders an attack.
    void ShowAttackEffect();
    // Death by the eye's pool running out: the dead feeler falls as a ragdoll.
    void Kill(CharacterBase* hero);

    const engine::CCPoint& GetOffset() const { return m_offset; }
    FTCCharacter* GetEffect() const { return m_effect; }
    RangedAttackType* GetStarAttack() const { return m_starAttack; }

private:
    static void OnProjectileLaunched(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);
    void HideEffect(void* sender, FTCAnimationEventArgs& args);

    FTCCharacter* m_effect = nullptr;  // retained
    engine::CCPoint m_offset;
    RangedAttackType* m_starAttack = nullptr;  // owned by the attack state
};

}  // namespace game
