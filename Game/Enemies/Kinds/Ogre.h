#pragma once
// The large melee enemy of the second level group (kind 1): slow, heavy blows from far out.
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class Ogre : public EnemyKind {
public:
    static const EnemyKindData& Data();
    static bool Register();

    Ogre(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const EnemyKindData& data = Data())
        : EnemyKind(descriptor, std::move(context), "ogre", data) {}

    bool init() override;
    float GetAttackRange() override { return 70.0f; }
    // It walks as fast as its walk plays.
    float GetMoveAnimationSpeed() override { return 3.3f; }
};

}  // namespace game
