#pragma once
// The large melee enemy of the cave (kind 8), in the ogre's figure: its second blow knocks the hero
// down, and it swats a hero who jumps over it from its left across itself.
#include "Game/Enemies/Kinds/EnemyKind.h"
#include "Game/Enemies/Kinds/JumpCounter.h"

namespace game {

class Yeti : public EnemyKind {
public:
    static constexpr float KnockDownOfSecondBlow = 0.5f;

    static const EnemyKindData& Data();
    static const JumpCounterParams& CounterParams();
    static bool Register();

    Yeti(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : EnemyKind(descriptor, std::move(context), "ogre", Data()), m_counter(*this, CounterParams()) {}

    bool init() override;
    void Update(float dt) override;
    void CreatePhysics() override;
    float GetAttackRange() override { return 60.0f; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override { return m_counter.GetPush(); }
    void PlayAttackSwingSound(EnemyAttackType* attackType) override;
    float GetMoveAnimationSpeed() override { return 3.1f; }
    // Its fight waits while the counter runs.
    bool IsFrozen() override { return m_counter.IsActive(); }
    void ConsumeAttackEnergy(const std::shared_ptr<AttackData>& attack) override;

    JumpCounter& GetCounter() { return m_counter; }

private:
    JumpCounter m_counter;
};

}  // namespace game
