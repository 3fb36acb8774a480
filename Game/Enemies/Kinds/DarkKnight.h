#pragma once
// The large armoured melee enemy of the city (kind 9): it strikes a hero who jumps over it from its
// left up and away from itself.
#include "Game/Enemies/Kinds/EnemyKind.h"
#include "Game/Enemies/Kinds/JumpCounter.h"

namespace game {

class DarkKnight : public EnemyKind {
public:
    static const EnemyKindData& Data();
    static const JumpCounterParams& CounterParams();
    static bool Register();

    DarkKnight(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : EnemyKind(descriptor, std::move(context), "darknight", Data()), m_counter(*this, CounterParams()) {}

    bool init() override;
    void Update(float dt) override;
    void CreatePhysics() override;
    float GetAttackRange() override { return 65.0f; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override { return m_counter.GetPush(); }
    float GetMoveSpeed() override { return 3.1f; }
    float GetMoveAnimationSpeed() override { return 1.8f; }
    bool IsFrozen() override { return m_counter.IsActive(); }

    JumpCounter& GetCounter() { return m_counter; }

private:
    JumpCounter m_counter;
};

}  // namespace game
