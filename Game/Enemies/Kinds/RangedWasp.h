#pragma once
// The small wasp (kind 12): it keeps ahead of the hero and shoots stings at him, backs off (and
// holds its fire) when he comes near, and flies off once it has followed him too far.
#include "Game/Enemies/Behaviours/FlyingMove.h"
#include "Game/Enemies/Kinds/Wasp.h"

namespace game {

class RangedAttackType;

enum RangedWaspStateId : int { RangedWaspShoot = 0, RangedWaspBackOff = 1, RangedWaspLeave = 2 };

class RangedWasp : public Wasp {
public:
    using Flight = FlyingMove<RangedWaspStateId>;
    static constexpr float LeaveAfter = 1600.0f;  // design points flown to the right
    static constexpr float TooNear = 100.0f;
    static constexpr float StingMinRange = 50.0f;
    static constexpr float StingMaxRange = 150.0f;

    static const EnemyKindData& Data();
    static bool Register();
    static std::vector<Flight::Params> FlightParams();
    static const std::vector<Wasp*>& NearHeroList() { return s_nearHero; }

    RangedWasp(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context);
    ~RangedWasp() override;

    bool init() override;
    void CreatePhysics() override;
    float GetAttackRange() override { return 300.0f; }
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    Behaviours GetIdle() override;
    Behaviours GetAttack() override;
    Behaviours GetHit() override;
    AttackTypes GetAttackTypes() override;
    void PlayAttackSwingSound(EnemyAttackType* attackType) override;
    // It stings from afar: the hero runs on under it rather than stopping to fight.
    bool StopsHero() override { return false; }
    bool AllowsAirAttack() override { return false; }
    bool SkipsBlock() override { return true; }

    RangedWaspStateId Next(RangedWaspStateId state);
    Flight* GetFlight() const { return m_flight.get(); }
    // The sting attack of its attack state; not owned.
    RangedAttackType* GetSting() const { return m_sting; }

protected:
    void StepFlight(float dt) override;

private:
    void SetStingEnabled(bool enabled);

    static std::vector<Wasp*> s_nearHero;
    std::unique_ptr<Flight> m_flight;
    RangedAttackType* m_sting = nullptr;
};

}  // namespace game
