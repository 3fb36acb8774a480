#pragma once
// The big wasp (kind 11): it waits ahead of the hero, closes in, holds a place just above and in
// front of him and stings, drops back behind an enemy in its way, chases when it has fallen behind
// and flies off once it has followed him too far.
#include "Game/Enemies/Behaviours/FlyingMove.h"
#include "Game/Enemies/Kinds/Wasp.h"

namespace game {

enum WaspStateId : int { WaspWait = 0, WaspClose = 1, WaspStrike = 2, WaspBehind = 3, WaspLeave = 4 };

class MeleeWasp : public Wasp {
public:
    using Flight = FlyingMove<WaspStateId>;
    static constexpr float LeaveAfter = 1200.0f;  // design points flown to the right

    static const EnemyKindData& Data();
    static bool Register();
    static std::vector<Flight::Params> FlightParams();
    static const std::vector<Wasp*>& NearHeroList() { return s_nearHero; }

    MeleeWasp(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context);
    ~MeleeWasp() override;

    bool init() override;
    void CreatePhysics() override;
    float GetAttackRange() override { return 80.0f; }
    engine::CCPoint GetAttackOffset() override { return engine::CCPoint(0.0f, -50.0f); }
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    Behaviours GetIdle() override;
    Behaviours GetBlock() override;
    Behaviours GetAttack() override;
    Behaviours GetHit() override;
    AttackTypes GetAttackTypes() override;
    void PlayAttackSwingSound(EnemyAttackType* attackType) override;

    // The next sub-state of its flight.
    WaspStateId Next(WaspStateId state);
    Flight* GetFlight() const { return m_flight.get(); }

protected:
    void StepFlight(float dt) override;

private:
    static std::vector<Wasp*> s_nearHero;
    std::unique_ptr<Flight> m_flight;
};

}  // namespace game
