#pragma once
// The ogre's figure in bones (kind 6): its own settings, looks, sounds and pushes.
#include "Game/Enemies/Kinds/Ogre.h"

namespace game {

class SkeletalOgre : public Ogre {
public:
    static const EnemyKindData& Data();
    static bool Register();

    SkeletalOgre(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : Ogre(descriptor, std::move(context), Data()) {}
};

}  // namespace game
