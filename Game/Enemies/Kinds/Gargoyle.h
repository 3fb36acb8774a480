#pragma once
// The small winged melee enemy (kind 3): it hovers in front of the hero, wide and then close, and
// swoops in to strike from afar. Sent away, it climbs out of sight.
#include "Game/Enemies/Behaviours/FlyingMove.h"
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

enum GargoyleStateId : int { GargoyleWideHover = 0, GargoyleCloseHover = 1, GargoyleLeave = 2 };

class Gargoyle : public EnemyKind {
public:
    using Flight = FlyingMove<GargoyleStateId>;
    static constexpr float ApproachFactor = 0.7f;
    static constexpr unsigned BrokenWingsMode = 2;

    static const EnemyKindData& Data();
    static bool Register();
    static GargoyleStateId Next(GargoyleStateId state);
    static std::vector<Flight::Params> FlightParams();

    Gargoyle(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : EnemyKind(descriptor, std::move(context), "gargoyle", Data()) {}

    bool init() override;
    void CreatePhysics() override;
    float GetAttackRange() override { return 150.0f; }
    void PrepareRagdoll(unsigned mode, RagdollDesc& description) override;
    Behaviours GetIdle() override;
    Behaviours GetMove() override;
    Behaviours GetBlock() override;
    Behaviours GetAttack() override;
    Behaviours GetHit() override;
    AttackTypes GetAttackTypes() override;
    void ResetToIdle() override;
    void ApplyChieftainLook() override { SetSkin("chieftain"); }
    std::shared_ptr<OverlaySettings> CreateOverlay(int) override { return nullptr; }

    // The flight of its move state; not owned.
    Flight* GetFlight() const { return m_flight; }

private:
    Flight* m_flight = nullptr;
};

}  // namespace game
