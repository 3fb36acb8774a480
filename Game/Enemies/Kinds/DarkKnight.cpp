/*
 * Sets up the dark knight: its table of looks, sounds and pushes, its registration as a kind, and
 * its animations and hit zones. The shared table drives the behaviour inherited from EnemyKind,
 * while a jump counter held as a member adds the kind's own move. Physics creation and each step
 * run the base class first and then the counter.
 */
#include "Game/Enemies/Kinds/DarkKnight.h"

#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
// The constant exists for its initialiser, which registers the kind while the program's statics
// are set up.
const bool kRegistered = DarkKnight::Register();
}  // namespace

const EnemyKindData& DarkKnight::Data() {
    // EnemyKind stores a reference to this table, so it has to outlive every dark knight; a local
    // static is also built on first use, whatever the order of static initialisation. The last
    // four numbers of an impulse are its ranges: a torso hit pushes x by 3 to 8 and y by 0 to 3.
    static const EnemyKindData data{
        "Enemy::DarkKnight",
        "darknight",
        {"", "Outfit_01", "Outfit_02"},
        {"", "Weapon_01", "Weapon_02"},
        "darkknight_hit",
        "darkknight_die",
        "darkknight_taunt",
        {"enemy_darknight_head", 1, 30.0f, 0.2f, 1.5f, 5.0f, 0.0f, 2.0f},
        {"enemy_darknight_torso", 1, 30.0f, 0.2f, 3.0f, 8.0f, 0.0f, 3.0f},
        {"enemy_darknight_thigh", 1, 30.0f, 0.1f, 1.0f, 5.0f, 1.0f, 5.0f},
        "darknight_ragdoll",
        "enemy_darknight_head",
        "enemy_darknight_chieftain.png"};
    return data;
}

const JumpCounterParams& DarkKnight::CounterParams() {
    // The box leans 20 degrees; the sensor meets the hero only.
    static const JumpCounterParams params{b2Vec2(0.6f, 1.5f), b2Vec2(-1.0f, 3.0f), 0.34906587f, 0x0040, 60.0f,
                                          "darknight_battle_attack_c", 4, 60.0f, b2Vec2(2.0f, 4.0f)};
    return params;
}

bool DarkKnight::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    // Under its own name the kind ignores the zone and distance limits; under the three shared
    // tags the city and the distance of 100 below apply.
    spawner->RegisterTag(EnemyDarkKnight, "darkknight");
    spawner->RegisterTags(EnemyDarkKnight, {"melee", "large", "level3"});
    spawner->SetLevelTypes(EnemyDarkKnight, {LevelCity});
    spawner->SetMinDistance(EnemyDarkKnight, 100.0f);
    return EnemyFactory::Instance().Register(EnemyDarkKnight, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<DarkKnight>(EnemyDarkKnight, context);
    });
}

bool DarkKnight::init() {
    // The base comes first: AddKindAnimation checks names against the skeleton, and skips that
    // check while there is none.
    if (!Enemy::init()) return false;
    AddKindAnimation(AnimStand, "darknight_battle_idle");
    AddKindAnimation(AnimRun, "darknight_battle_walk");
    AddKindAnimation(AnimAttackHead, "darknight_battle_attack_a", 38, 40.0f);
    AddKindAnimation(AnimAttackTorso, "darknight_battle_attack_b", 43, 50.0f);
    AddKindAnimation(AnimBlock, "darknight_battle_block");
    AddKindAnimation(AnimHit, "darknight_battle_hit");
    AddKindAnimation(AnimRunHit, "darknight_battle_hit_move");
    AddKindAnimation(AnimTaunt, "darknight_battle_dumping");
    AddKindAnimation(AnimRagdoll, "darknight_ragdoll");
    AddKindAnimation(AnimStandUpBack, "darknight_battle_standup_b");
    AddKindAnimation(AnimStandUpFront, "darknight_battle_standup_a");
    AddTargetZone(TargetZoneHead, "enemy_darknight_head", 1.5f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_darknight_torso", 1.2f, AnimAttackHead);
    AddTargetZone(TargetZoneLegs, "enemy_darknight_ass", 1.0f, AnimAttackTorso);
    setContentSize(engine::CCSize(30.0f, 70.0f));
    return true;
}

void DarkKnight::Update(float dt) {
    Enemy::Update(dt);
    m_counter.Update(dt);
}

void DarkKnight::CreatePhysics() {
    Enemy::CreatePhysics();
    m_counter.CreateSensor();
}

}  // namespace game
