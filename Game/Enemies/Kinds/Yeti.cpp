/*
 * Sets up a heavy melee enemy and attaches a JumpCounter to it. The counter gets its sensor in
 * CreatePhysics and its time in Update; while it is active, IsFrozen holds the fight, and
 * GetPushVelocity takes its answer from it. The knock-down is added separately, as an attack is
 * paid for.
 */
#include "Game/Enemies/Kinds/Yeti.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Characters/AttackData.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
const bool kRegistered = Yeti::Register();
}  // namespace

const EnemyKindData& Yeti::Data() {
    static const EnemyKindData data{
        "Enemy::Yeti",
        "yeti",
        {"", "Yeti/Outfit_01", "Yeti/Outfit_02"},
        {},
        "yeti_hit",
        "yeti_die",
        "yeti_taunt",
        {"enemy_ogre_head", 4, 50.0f, 0.2f, 1.5f, 2.0f, 0.0f, 0.5f},
        {"enemy_ogre_torso", 5, 50.0f, 0.2f, 3.0f, 5.0f, 0.0f, 2.0f},
        {"enemy_ogre_thigh", 4, 50.0f, 0.1f, 1.0f, 2.0f, 1.0f, 4.0f},
        "ogre_ragdoll",
        "enemy_ogre_head",
        "Yeti/enemy_ogre_chieftain.png"};
    return data;
}

// Kept in a static, so the reference handed to the counter in the constructor stays valid for
// every yeti.
const JumpCounterParams& Yeti::CounterParams() {
    static const JumpCounterParams params{b2Vec2(0.5f, 1.5f), b2Vec2(-0.8f, 2.8f), 0.0f, 0x0440, 80.0f,
                                          "yeti_battle_attack_c", 5, 60.0f, b2Vec2(-16.0f, 0.0f)};
    return params;
}

bool Yeti::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyYeti, "yeti");
    spawner->RegisterTags(EnemyYeti, {"melee", "large", "level3"});
    spawner->SetLevelTypes(EnemyYeti, {LevelCave});
    spawner->SetMinDistance(EnemyYeti, 100.0f);
    return EnemyFactory::Instance().Register(EnemyYeti, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Yeti>(EnemyYeti, context);
    });
}

bool Yeti::init() {
    if (!Enemy::init()) return false;
    AddKindAnimation(AnimStand, "yeti_battle_idle");
    AddKindAnimation(AnimRun, "yeti_battle_walk");
    AddKindAnimation(AnimAttackHead, "yeti_battle_attack_a", 23, 45.0f);
    AddKindAnimation(AnimAttackTorso, "yeti_battle_attack_b", 25, 40.0f);
    AddKindAnimation(AnimBlock, "yeti_battle_block");
    // The figure is the ogre's, so its hit and ragdoll animations serve here, and the stand-ups
    // are the minotaur's.
    AddKindAnimation(AnimHit, "ogre_battle_hit");
    AddKindAnimation(AnimRunHit, "ogre_battle_hit_move");
    AddKindAnimation(AnimTaunt, "yeti_battle_dumping");
    AddKindAnimation(AnimRagdoll, "ogre_ragdoll");
    AddKindAnimation(AnimStandUpBack, "minotaur_battle_standup_b");
    AddKindAnimation(AnimStandUpFront, "minotaur_battle_standup_a");
    AddTargetZone(TargetZoneHead, "enemy_ogre_head", 1.0f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_ogre_torso", 1.0f, AnimAttackHead);
    AddTargetZone(TargetZoneLegs, "enemy_ogre_ass", 1.0f, AnimAttackTorso);
    setContentSize(engine::CCSize(25.0f, 85.0f));
    return true;
}

void Yeti::Update(float dt) {
    Enemy::Update(dt);
    // Stepped on every update, also while the yeti is frozen: the freeze lasts as long as the
    // counter is active, so the counter must not wait for it.
    m_counter.Update(dt);
}

void Yeti::CreatePhysics() {
    Enemy::CreatePhysics();
    m_counter.CreateSensor();
}

void Yeti::PlayAttackSwingSound(EnemyAttackType*) { SoundManager::Instance().PlayEffect("yeti_zombie_attack"); }

void Yeti::ConsumeAttackEnergy(const std::shared_ptr<AttackData>& attack) {
    // The base goes first, so the knock-down set below is the value that remains. An attack
    // without a zone, or with another animation, keeps what it had.
    Enemy::ConsumeAttackEnergy(attack);
    // The second blow throws what it lands on down.
    if (attack && attack->zone != nullptr && attack->zone->attackerAnimationId == AnimAttackTorso)
        attack->knockDown = KnockDownOfSecondBlow;
}

}  // namespace game
