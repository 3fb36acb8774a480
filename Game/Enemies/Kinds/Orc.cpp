/*
 * Defines a light melee enemy through its data table, its registration during static
 * initialisation and its animations and target zones, with behaviours and attack types left to the
 * base class.
 */
#include "Game/Enemies/Kinds/Orc.h"

#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
const bool kRegistered = Orc::Register();
}  // namespace

// Built once on first use and kept to the end of the program. It is the constructor's default, so
// a derived kind can pass a table of its own and still use the rest of this class.
const EnemyKindData& Orc::Data() {
    static const EnemyKindData data{
        "Enemy::Orc",
        "orc",
        {"", "Outfit_01", "Outfit_02"},
        {"", "Sword_01", "Sword_02", "Sword_03"},
        "orc_hit",
        "orc_die",
        "orc_taunt",
        {"enemy_orc_head", 2, 80.0f, 0.2f, 1.5f, 2.0f, 0.0f, 0.5f},
        {"enemy_orc_torso", 3, 80.0f, 0.2f, 3.0f, 5.0f, 0.0f, 2.0f},
        {"enemy_orc_thigh", 2, 80.0f, 0.1f, 1.0f, 2.0f, 1.0f, 4.0f},
        "orc_ragdoll",
        "enemy_orc_head",
        "enemy_orc_chieftain.png"};
    return data;
}

bool Orc::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyOrc, "orc");
    spawner->RegisterTags(EnemyOrc, {"melee", "small", "level1"});
    return EnemyFactory::Instance().Register(EnemyOrc, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Orc>(EnemyOrc, context);
    });
}

bool Orc::init() {
    if (!Enemy::init()) return false;
    AddKindAnimation(AnimStand, "orc_battle_idle");
    AddKindAnimation(AnimRun, "orc_walk");
    // Clip names are matched as text, so the spellings atack and hitt have to stay as the assets
    // have them.
    AddKindAnimation(AnimAttackHead, "orc_battle_atack_a", 14, 40.0f);
    AddKindAnimation(AnimAttackTorso, "orc_battle_atack_b", 8, 20.0f);
    AddKindAnimation(AnimBlock, "orc_battle_block");
    AddKindAnimation(AnimHit, "orc_battle_hitt");
    AddKindAnimation(AnimRunHit, "orc_battle_hitt_move");
    AddKindAnimation(AnimTaunt, "orc_battle_dumping");
    AddKindAnimation(AnimRagdoll, "orc_ragdoll");
    AddKindAnimation(AnimStandUpBack, "orc_battle_standup_b");
    AddKindAnimation(AnimStandUpFront, "orc_battle_standup_a");
    AddTargetZone(TargetZoneHead, "enemy_orc_head", 1.5f, AnimAttackHead);
    // Torso and legs sit on the same part with the same factor and differ just in the attack they
    // name; the head alone has 1.5.
    AddTargetZone(TargetZoneTorso, "enemy_orc_ass", 1.0f, AnimAttackTorso);
    AddTargetZone(TargetZoneLegs, "enemy_orc_ass", 1.0f, AnimAttackLegs);
    setContentSize(engine::CCSize(20.0f, 45.0f));
    return true;
}

}  // namespace game
