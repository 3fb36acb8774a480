#pragma once
// The flying eye: it hovers ahead of the running hero inside a band of distance and height that
// changes with its phase (hover, close, ray, jaw dive, leave). Three feelers hang from it; every
// blow on it also wears down a shared feeler pool, and a feeler dies each time the pool runs out.
// A random live feeler fires a homing star every few seconds; in its ray phase the eye fires an
// unblockable ray at the hero; once a feeler is gone it dives at him and bites. It never attacks
// through the enemy behaviours: its own update drives the whole fight.
#include <map>
#include <memory>
#include <vector>

#include "Game/Bosses/Boss.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/LevelFramework/ProjectileDef.h"

namespace game {

class Feeler;

struct ElectricEyePhase {
    float minDistance = 0.0f;  // design points to the hero, horizontally
    float minHeight = 0.0f;    // design points of its top above the ground
    float maxDistance = 0.0f;
    float maxHeight = 0.0f;
    float minDuration = 0.0f;  // seconds
    float maxDuration = 0.0f;
};

class ElectricEye : public Boss {
public:
    enum Phase : int { Hover = 0, Close = 1, Ray = 2, JawDive = 3, LeavePhase = 4 };

    static constexpr int kRayAttack = 0;  // attack ids of its row
    static constexpr int kFeelerPool = 1;
    static constexpr int kFeelerDamage = 2;
    static constexpr float kRayMinDistance = 100.0f;
    static constexpr float kRayMaxDistance = 250.0f;
    static constexpr float kBiteDistanceSquared = 5600.0f;
    static constexpr float kDiveDistanceSquared = 22500.0f;

    // The ray is the eye's own blast and sensor: its definition launches nothing.
    class RayProjectile : public ProjectileDef {
    public:
        RayProjectile();
        std::unique_ptr<Projectile> Launch(CharacterBase* shooter, IContactListener* owner) override;
        void Update(float dt, Projectile& projectile) override {}
    };

    static bool Register();

    ElectricEye(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context);
    ~ElectricEye() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    std::string GetName() const override { return "Boss::ElectrictEye"; }
    void CreatePhysics() override;
    std::shared_ptr<FTCSettings> LoadSettings() override;
    float GetAttackRange() override { return 200.0f; }
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) override;
    bool IgnoresBlock() override { return IsBlastVisible(); }
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) override;
    void OnHealthChanged(const std::shared_ptr<AttackData>& attack, int damage, int hitPoints) override;
    AttackTypes GetAttackTypes() override;
    void PlayDeathSound() override;
    float GetMoveSpeed() override { return m_velocity.x; }
    float GetMoveAnimationSpeed() override { return 3.3f; }
    int GetDamage() override;
    bool IsFrozen() override { return true; }
    // It hovers ahead of the running hero, who fights it on the move.
    bool StopsHero() override { return false; }
    bool AllowsAirAttack() override { return false; }
    void ResetToIdle() override;
    void Leave() override;

    // --- What a test may read or force ---------------------------------------------------------
    int GetPhase() const { return m_phase; }
    // A phase for `duration` seconds; the ray phase comes with its ray unused, as when chosen.
    void SetPhase(int phase, float duration) {
        m_phase = phase;
        if (phase == Ray) m_rayUsed = false;
        m_phaseTime = 0.0f;
        m_phaseDuration = duration;
    }
    const std::map<int, ElectricEyePhase>& GetPhases() const { return m_phases; }
    const std::vector<Feeler*>& GetFeelers() const { return m_feelers; }
    int GetLiveFeelers() const { return m_liveFeelers; }
    int GetFeelerPool() const { return m_feelerPool; }
    int GetFeelerPoolMax() const { return m_feelerPoolMax; }
    bool IsBlastVisible() const;
    bool IsRayFiring() const { return m_rayFiring; }
    bool IsRayCooling() const { return m_rayCooling; }
    bool HasBitten() const { return m_bitten; }
    bool HasJawHit() const { return m_jawHit; }
    float GetHeight() const { return m_height; }
    const b2Vec2& GetAcceleration() const { return m_acceleration; }
    int GetHitCount() const { return m_hitCount; }
    PhxEntity* GetRayEntity() const { return m_rayEntity.get(); }
    // The next feeler attack or jaw dive comes as soon as it may.
    void HurryFeelers() { m_feelerAttackTime = 100.0f; }
    void HurryJaw() { m_jawTime = 100.0f; }
    // Picks the next phase as the eye does when one has run its time.
    int ChoosePhase();

private:
    void Steer(float dt);
    void UpdateFeelers(float dt);
    void FeelerAttack(Feeler* feeler);
    void UpdateRay(float dt);
    void OnRayFrame(void* sender, FTCAnimationEventArgs& args);
    void OnRayEnd(void* sender, FTCAnimationEventArgs& args);
    void CreateRayEntity();
    void SetRayActive(bool active);
    void UpdateJaw(float dt);
    void OnJawFrame(void* sender, FTCAnimationEventArgs& args);
    void OnJawEnd(void* sender, FTCAnimationEventArgs& args);
    void OnHitEnd(void* sender, FTCAnimationEventArgs& args);
    void CreateFeeler(const engine::CCPoint& offset);
    void KillFeeler(Feeler* feeler);
    bool HeroResurrecting() const;
    float HeroDistanceSquared() const;
    static void OnRayHit(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);

    int m_phase = Hover;
    std::map<int, ElectricEyePhase> m_phases;
    b2Vec2 m_velocity{0.0f, 0.0f};       // m/s imposed on the body every step
    b2Vec2 m_acceleration{0.0f, 0.0f};
    float m_height = 0.0f;
    float m_phaseTime = 0.0f;
    float m_phaseDuration = 0.0f;        // 0: the first step chooses a phase
    int m_hitCount = 0;
    RangedAttackType* m_rayAttack = nullptr;  // owned by the attack state
    engine::CCSprite* m_blast = nullptr;      // retained
    engine::CCPoint m_blastOffset{-20.0f, 33.0f};
    std::unique_ptr<PhxEntity> m_rayEntity;
    engine::CCPoint m_raySensorOffset{0.0f, 0.0f};
    bool m_rayFiring = false;
    bool m_rayUsed = false;
    bool m_rayCooling = false;
    bool m_rayEntityOff = false;
    float m_rayCoolTime = 0.0f;
    float m_jawTime = 0.0f;
    bool m_jawEndStarted = false;
    bool m_jawHit = false;
    bool m_bitten = false;
    int m_liveFeelers = 0;
    int m_feelerPoolMax = 0;
    int m_feelerPool = 0;
    float m_feelerAttackTime = 0.0f;
    std::vector<Feeler*> m_feelers;  // child nodes, in creation order; dead ones stay
};

}  // namespace game
