/*
 * Defines a heavy melee enemy through its data table, its registration during static
 * initialisation and its animation set, and leaves behaviours and attack types to the base class.
 */
#include "Game/Enemies/Kinds/Ogre.h"

#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
const bool kRegistered = Ogre::Register();
}  // namespace

// The slots that hold goblin_hit and goblin_taunt in the goblin's table hold names of other
// enemies here, so renaming those assets affects the ogre too.
const EnemyKindData& Ogre::Data() {
    static const EnemyKindData data{
        "Enemy::Ogre",
        "ogre",
        {"", "Outfit_01", "Outfit_02"},
        {"", "Weapon_01", "Weapon_02"},
        "goblincarriage_suffer_02",
        "ogre_die",
        "electriceye_feeler_die",
        {"enemy_ogre_head", 2, 50.0f, 0.2f, 1.5f, 3.0f, 0.0f, 2.0f},
        {"enemy_ogre_torso", 3, 50.0f, 0.2f, 3.0f, 6.0f, 0.0f, 3.0f},
        {"enemy_ogre_thigh", 2, 50.0f, 0.1f, 1.0f, 3.0f, 1.0f, 5.0f},
        "ogre_ragdoll",
        "enemy_ogre_head",
        "enemy_ogre_chieftain.png"};
    return data;
}

bool Ogre::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyOgre, "ogre");
    spawner->RegisterTags(EnemyOgre, {"melee", "large", "level2"});
    return EnemyFactory::Instance().Register(EnemyOgre, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Ogre>(EnemyOgre, context);
    });
}

// The base must succeed before anything is added. Most clips come from shared ogrefigure tables,
// so an edit there reaches whatever else uses them, while the two attacks are its own.
bool Ogre::init() {
    if (!Enemy::init()) return false;
    AddKindAnimations(ogrefigure::kMoves);
    AddKindAnimation(AnimAttackHead, "ogre_battle_attack_a", 8, 40.0f);
    AddKindAnimation(AnimAttackTorso, "ogre_battle_attack_b", 18, 30.0f);
    AddKindAnimations(ogrefigure::kReactions);
    AddKindAnimations(ogrefigure::kStandUps);
    AddTargetZone(TargetZoneHead, "enemy_ogre_head", 1.5f, AnimAttackHead);
    // Head and torso zones both name the head attack; the torso attack belongs to the legs zone.
    AddTargetZone(TargetZoneTorso, "enemy_ogre_torso", 1.2f, AnimAttackHead);
    AddTargetZone(TargetZoneLegs, "enemy_ogre_ass", 1.0f, AnimAttackTorso);
    setContentSize(engine::CCSize(30.0f, 80.0f));
    return true;
}

}  // namespace game
