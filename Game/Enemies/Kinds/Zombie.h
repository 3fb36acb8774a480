#pragma once
// The small slow melee enemy of the second level group (kind 7), in the orc's figure, with a cloud
// of flies around its torso.
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class ParticleSystemQuad;

class Zombie : public EnemyKind {
public:
    static const EnemyKindData& Data();
    static bool Register();

    Zombie(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : EnemyKind(descriptor, std::move(context), "orc", Data()) {}
    ~Zombie() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    float GetAttackRange() override { return 30.0f; }
    void PlayAttackSwingSound(EnemyAttackType* attackType) override;
    float GetMoveSpeed() override { return 1.5f; }
    float GetMoveAnimationSpeed() override { return 0.8f; }

    // Null without the flies' description, and once the level has let go of the zombie.
    ParticleSystemQuad* GetFlies() const { return m_flies; }

private:
    void ReleaseFlies();

    ParticleSystemQuad* m_flies = nullptr;  // retained
    FTCSkeleton::PartRef m_fliesPart{"enemy_orc_torso"};  // the part the flies hang over
};

}  // namespace game
