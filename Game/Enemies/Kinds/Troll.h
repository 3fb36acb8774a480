#pragma once
// The large ranged enemy (kind 5), in the ogre's figure: it swings its mace close up and throws
// stones from it at three distances, the nearer the target the steeper the throw.
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class RangedAttackType;

class Troll : public EnemyKind {
public:
    static constexpr float MaceRange = 60.0f;   // design points
    static constexpr float NearThrow = 120.0f;  // the near stone up to here, the far one beyond
    static constexpr int HeadBloodOverlay = 1;

    static const EnemyKindData& Data();
    static bool Register();

    Troll(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : EnemyKind(descriptor, std::move(context), "ogre", Data()) {}

    bool init() override;
    float GetAttackRange() override { return 350.0f; }
    void OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) override;
    void OnAnimationFrame(FTCCharacter* skeleton, int frame) override;
    std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) override;
    AttackTypes GetAttackTypes() override;
    float GetMoveSpeed() override { return 3.8f; }
    float GetMoveAnimationSpeed() override { return 3.3f; }

    bool IsHeadBloodShown() const { return m_headBloodShown; }
    // The gravity scale of a stone thrown at a target at that distance by a throw of the animation.
    static float StoneGravity(float distance, CharacterAnimationId animationId);

private:
    bool m_headBloodShown = false;
};

}  // namespace game
