#pragma once
// The orc's figure in another outfit (kind 4): its own settings, looks, sounds and pushes.
#include "Game/Enemies/Kinds/Orc.h"

namespace game {

class Skeleton : public Orc {
public:
    static const EnemyKindData& Data();
    static bool Register();

    Skeleton(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : Orc(descriptor, std::move(context), Data()) {}
};

}  // namespace game
