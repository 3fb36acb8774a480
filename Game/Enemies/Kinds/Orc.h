#pragma once
// The small melee enemy of the first level group (kind 0), and the tutorial's fight.
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class Orc : public EnemyKind {
public:
    static const EnemyKindData& Data();
    static bool Register();

    Orc(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const EnemyKindData& data = Data())
        : EnemyKind(descriptor, std::move(context), "orc", data) {}

    bool init() override;
    float GetAttackRange() override { return 45.0f; }
    float GetMoveSpeed() override { return 2.5f; }
    float GetMoveAnimationSpeed() override { return 2.0f; }
};

}  // namespace game
