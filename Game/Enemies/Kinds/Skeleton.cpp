/*
 * Gives the Orc class a second set of data and registers the result as a separate kind, with no
 * behaviour added. The constructor passes Data() down to Orc in place of the orc's own.
 */
#include "Game/Enemies/Kinds/Skeleton.h"

#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
const bool kRegistered = Skeleton::Register();
}  // namespace

// A local static, so it is ready whenever it is first asked for, even during static
// initialization. The parts named in it belong to the orc's figure.
const EnemyKindData& Skeleton::Data() {
    static const EnemyKindData data{
        "Enemy::Skeleton",
        "skeleton",
        {"", "Skeleton/Outfit_01", "Skeleton/Outfit_02"},
        {"", "Sword_01", "Sword_02", "Sword_03"},
        "skeleton_hit",
        "skeleton_die",
        "skeleton_taunt",
        {"enemy_orc_head", 4, 50.0f, 0.2f, 1.5f, 2.0f, 0.0f, 0.5f},
        {"enemy_orc_torso", 5, 50.0f, 0.2f, 3.0f, 5.0f, 0.0f, 2.0f},
        {"enemy_orc_thigh", 4, 50.0f, 0.1f, 1.0f, 2.0f, 1.0f, 4.0f},
        "orc_ragdoll",
        "enemy_orc_head",
        "Skeleton/enemy_orc_chieftain.png"};
    return data;
}

bool Skeleton::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemySkeleton, "skeleton");
    spawner->RegisterTags(EnemySkeleton, {"melee", "small", "level1"});
    return EnemyFactory::Instance().Register(EnemySkeleton, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Skeleton>(EnemySkeleton, context);
    });
}

}  // namespace game
