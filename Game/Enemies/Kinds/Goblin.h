#pragma once
// The small ranged enemy (kind 2): it stabs at close range and throws spears from afar. The
// carriage goblins of the boss build on it.
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class Goblin : public EnemyKind {
public:
    static constexpr float StabRange = 50.0f;  // design points; the spear flies from here on
    static constexpr int HelmetOverlay = 3;      // asked for the helmet; its sprites carry overlay id 1
    static constexpr int HelmetOverlayId = 1;

    static const EnemyKindData& Data();
    static bool Register();

    Goblin(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const EnemyKindData& data = Data())
        : EnemyKind(descriptor, std::move(context), "goblin", data) {}

    bool init() override;
    void SetupOutfit(FTCCharacter* figure) override;
    float GetAttackRange() override { return 350.0f; }
    void PrepareRagdoll(unsigned mode, RagdollDesc& description) override { SetSkin("Ragdoll"); }
    std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) override;
    AttackTypes GetAttackTypes() override;
    float GetMoveSpeed() override { return 3.0f; }
    float GetMoveAnimationSpeed() override { return 2.0f; }
};

}  // namespace game
