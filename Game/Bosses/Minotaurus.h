#pragma once
// The bull-headed boss: it fights like a large melee enemy and, every 5 to 7 seconds of idling,
// charges: it turns and runs off, waits for the hero, stamps and snorts, then runs through him,
// striking once with its horns (unblockable, throws him up), turns and charges back once more.
// During a pass it cannot be hurt from the front; blows from above or behind count 1.5 times. When
// the hero outruns it, it runs away.
#include "Game/Bosses/Boss.h"

namespace game {

class ParticleSystemQuad;

class Minotaurus : public Boss {
public:
    // The steps of a charge.
    enum ChargePhase : int {
        Waiting = 0,
        Turn = 1,
        Retreat = 2,
        WaitForHero = 3,
        Prepare = 4,
        StartPass = 5,
        Pass = 6,
    };

    static constexpr float kChaseSpeed = 15.0f;            // m/s, a pass after the hero got behind
    static constexpr float kRetreatSpeed = 13.0f;          // m/s, running off and leaving
    static constexpr float kChargeLeftSpeed = 11.0f;       // m/s
    static constexpr float kChargeRightFastSpeed = 13.0f;  // m/s, while the hero runs at 2 or more
    static constexpr float kChargeRightSlowSpeed = 11.0f;  // m/s
    static constexpr float kWalkSpeed = 5.0f;              // m/s
    static constexpr int kAnimChargeRun = 5;               // its own animation ids: the charge's run
    static constexpr int kAnimChargePrepare = 43;          // and the pawing before it
    static constexpr int kHornsAttack = 0;                 // attack ids of its row
    static constexpr int kBackZoneFactor = 8;
    static constexpr int kBackZone = 4;                    // the zone blows from above or behind land on
    static constexpr float kChargeReach = 100.0f;          // design points between the middles: near enough to charge
    static constexpr float kAboveHeight = 2.0f;            // design points: a hero more than this higher strikes from above
    static constexpr float kStandUpDistance = 2.0f;        // metres from its ragdoll's root when it gets up
    // It wears the ogre's figure, drawn larger: the first boss stands a head above the hero while
    // its body (and so every blow, reach and charge) keeps the ogre-sized box of its kind.
    static constexpr float kFigureScale = 1.75f;

    static bool Register();

    Minotaurus(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context);
    ~Minotaurus() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    std::string GetName() const override { return "Boss::Minotaurus"; }
    void OnPreSolve(PhxEntity* other, b2Contact* contact) override;
    std::shared_ptr<FTCSettings> LoadSettings() override;
    float GetAttackRange() override { return 60.0f; }
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) override;
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override;
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    void OnHealthChanged(const std::shared_ptr<AttackData>& attack, int damage, int hitPoints) override;
    void PlayHitSound() override;
    void PlayDeathSound() override;
    void PlayTauntSound() override;
    float GetMoveSpeed() override;
    float GetMoveAnimationSpeed() override;
    bool IsFrozen() override { return m_freezeTimer > 0.0f || m_charging; }
    bool SkipsBlock() override { return m_charging; }
    bool IsSolidToHero() override { return !m_charging; }
    void ConsumeAttackEnergy(const std::shared_ptr<AttackData>& attack) override;
    void Leave() override;

    // --- What a test or the HUD may read -------------------------------------------------------
    int GetChargePhase() const { return m_chargePhase; }
    bool IsCharging() const { return m_charging; }
    bool IsLeaving() const { return m_leaving; }
    bool IsChasing() const { return m_chasing; }
    bool HasHornsHit() const { return m_hornsHit; }
    bool IsHeroHeld() const { return m_heroHeld; }
    float GetFreezeTimer() const { return m_freezeTimer; }
    // Idle time before the next charge: the next charge starts as soon as the hero is near.
    void ForceChargeSoon() {
        m_chargeInterval = 0.01f;
        m_idleTime = 1.0f;
    }

private:
    void UpdateCharge(float dt);
    void CheckHeroBehind();
    void EndCharge();
    void RunAway();
    void SetBodyVelocity(float x);
    void SetPlaybackSpeed(float speed);
    void PlayRun();
    float Gap() const;
    void OnPrepareFrame(void* sender, FTCAnimationEventArgs& args);
    void OnPrepareEnd(void* sender, FTCAnimationEventArgs& args);
    void OnHornsFrame(void* sender, FTCAnimationEventArgs& args);
    void OnHornsEnd(void* sender, FTCAnimationEventArgs& args);
    ParticleSystemQuad* ShowParticles(ParticleSystemQuad*& system, const char* file, int z,
                                      const engine::CCPoint& at);
    void ReleaseParticles();

    float m_freezeTimer = 0.0f;
    bool m_leaving = false;
    float m_chargeInterval = 0.0f;
    float m_idleTime = 0.0f;
    bool m_charging = false;
    bool m_hornsStarted = false;
    bool m_hornsHit = false;
    bool m_chargeRight = false;
    bool m_chasing = false;
    bool m_heroHeld = false;
    int m_chargePhase = Waiting;
    float m_hornsDamageFactor = 0.0f;
    ParticleSystemQuad* m_dust1 = nullptr;  // retained
    ParticleSystemQuad* m_dust2 = nullptr;
    ParticleSystemQuad* m_snort1 = nullptr;
    ParticleSystemQuad* m_snort2 = nullptr;
    bool m_dust1Shown = false;
    bool m_dust2Shown = false;
    bool m_snort1Shown = false;
    bool m_snort2Shown = false;
};

}  // namespace game
