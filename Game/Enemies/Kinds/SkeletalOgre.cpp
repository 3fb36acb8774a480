/*
 * Supplies the data and the registration that turn the Ogre class into a kind of its own;
 * behaviour is inherited. Register runs while statics are initialized, and the factory calls the
 * stored lambda later to build each enemy.
 */
#include "Game/Enemies/Kinds/SkeletalOgre.h"

#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
const bool kRegistered = SkeletalOgre::Register();
}  // namespace

// Built on the first call and kept for the rest of the run. The part names are those of the ogre's
// figure, and the values go by position, so their order matters.
const EnemyKindData& SkeletalOgre::Data() {
    static const EnemyKindData data{
        "Enemy::SkeletalOgre",
        "skeletalogre",
        {"", "SkeletalOgre/Outfit_01", "SkeletalOgre/Outfit_02"},
        {"", "Weapon_01", "Weapon_02", "Weapon_03"},
        "goblincarriage_suffer_01",
        "electriceye_hit",
        "electriceye_die",
        {"enemy_ogre_head", 4, 50.0f, 0.2f, 1.5f, 2.0f, 0.0f, 0.5f},
        {"enemy_ogre_torso", 5, 50.0f, 0.2f, 3.0f, 5.0f, 0.0f, 2.0f},
        {"enemy_ogre_thigh", 4, 50.0f, 0.1f, 1.0f, 2.0f, 1.0f, 4.0f},
        "ogre_ragdoll",
        "enemy_ogre_head",
        "Skeleton_ogre/enemy_ogre_chieftain.png"};
    return data;
}

bool SkeletalOgre::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemySkeletalOgre, "skeletalogre");
    spawner->RegisterTags(EnemySkeletalOgre, {"melee", "large", "level2"});
    return EnemyFactory::Instance().Register(EnemySkeletalOgre, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<SkeletalOgre>(EnemySkeletalOgre, context);
    });
}

}  // namespace game
