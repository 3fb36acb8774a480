#pragma once
// The giant scorpion: it runs ahead of the hero facing him and keeps a gap to him while it
// fights with its claws. Every 8 seconds, while it still has a claw, it arms a special blow (the
// sweep or the stamp: unblockable, heavier, knocking down). The hero cuts its two claws off one
// after the other (each has its own hit points); a severed claw falls away as a body. Body and
// legs are two figures that move as one and die together. When the hero is too slow it runs off.
#include <map>
#include <memory>
#include <vector>

#include "Game/Bosses/Boss.h"

namespace game {

class FTCSprite;
class ScorpionAttack;
class ScorpionLegs;

class Scorpion : public Boss {
public:
    static constexpr float kStartSpeed = 7.0f;        // m/s
    static constexpr float kSpecialInterval = 8.0f;   // seconds between armings
    static constexpr float kClawGap = 180.0f;         // design points kept to the hero with a claw left
    static constexpr float kClawlessGap = 100.0f;
    static constexpr float kMaxSpeed = 9.2f;          // m/s running away from a close hero
    static constexpr float kCatchUpSpeed = 5.0f;      // m/s at least while letting him catch up
    static constexpr float kLeaveAcceleration = 14.0f;
    static constexpr float kRangeFactor = 9.0f;
    static constexpr float kStandUpDistance = 2.0f;   // metres from its ragdoll's root when it gets up
    static constexpr int kSpecialAttack = 0;          // attack ids of its row
    static constexpr int kClawHitPoints = 9;

    static bool Register();

    Scorpion(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context);
    ~Scorpion() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    std::string GetName() const override { return "Boss::Scorpion"; }
    std::shared_ptr<FTCSettings> LoadSettings() override;
    float GetAttackRange() override { return 165.0f; }
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) override;
    void OnDamaged(int damage, bool blocked) override;
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override;
    void OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) override;
    void PrepareRagdoll(unsigned mode, RagdollDesc& description) override;
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    Behaviours GetIdle() override;
    Behaviours GetAttack() override;
    Behaviours GetHit() override;
    AttackTypes GetAttackTypes() override;
    void PlayHitSound() override;
    void PlayDeathSound() override;
    void PlayAttackSound(EnemyAttackType* attackType) override;
    float GetMoveSpeed() override { return m_speed; }
    float GetMoveAnimationSpeed() override { return 2.0f; }
    int GetDamage() override;
    float GetBlockInterval() override;
    void Leave() override;

    void SetSpecialDamage(bool special) { m_specialDamage = special; }

    // --- What a test may read or force ---------------------------------------------------------
    ScorpionLegs* GetLegs() const { return m_legs; }
    ScorpionAttack* GetScorpionAttack() const { return m_scorpionAttack; }
    int GetClawsLeft() const { return m_clawsLeft; }
    int GetClawHitPoints() const { return m_clawHp; }
    int GetClawHitPointsMax() const { return m_clawHpMax; }
    bool HasSpecialDamage() const { return m_specialDamage; }
    bool IsLeaving() const { return m_leaving; }
    float GetSpeed() const { return m_speed; }
    float GetSpecialTimer() const { return m_specialTimer; }
    void SetSpecialTimer(float seconds) { m_specialTimer = seconds; }
    const std::vector<std::unique_ptr<PhxEntity>>& GetSeveredClaws() const { return m_severedClaws; }
    const std::map<PhxEntity*, engine::CCSprite*>& GetClawSprites() const { return m_clawSprites; }

private:
    void UpdateSpeed(float dt);
    void SetVisibleArea(const engine::CCSize& size);
    void HideClawParts();
    void PlayLegs(const char* animation);
    void CutClaw();
    void ReleaseClawSprites();

    ScorpionLegs* m_legs = nullptr;  // a child node
    float m_speed = kStartSpeed;
    float m_acceleration = 0.0f;
    bool m_leaving = false;
    int m_clawsLeft = 2;
    int m_clawHpMax = 0;
    int m_clawHp = 0;
    bool m_specialDamage = false;
    ScorpionAttack* m_scorpionAttack = nullptr;  // owned by the attack state
    float m_specialTimer = 0.0f;
    float m_specialInterval = kSpecialInterval;
    std::vector<FTCSprite*> m_hiddenClawParts;  // the skeleton's
    std::vector<std::unique_ptr<PhxEntity>> m_severedClaws;
    std::map<PhxEntity*, engine::CCSprite*> m_clawSprites;  // retained
};

}  // namespace game
