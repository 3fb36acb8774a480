/*
 * Sets up a slow-walking melee enemy on the orc's figure and lets a particle swarm of flies follow
 * its torso. init creates and retains the swarm, Update moves it after the base update, and
 * ReleaseFlies gives it up from either OnRemove or the destructor. The flies are optional, so the
 * code that uses m_flies first checks it for null.
 */
#include "Game/Enemies/Kinds/Zombie.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"

namespace game {

namespace {
const bool kRegistered = Zombie::Register();

const char* const kFliesFile = "particles/zombie_flies.plist";
}  // namespace

const EnemyKindData& Zombie::Data() {
    static const EnemyKindData data{
        "Enemy::Zombie",
        "zombie",
        {"", "Zombie/Outfit_01", "Zombie/Outfit_02"},
        {},
        "zombie_hit",
        "zombie_die",
        "zombie_taunt",
        {"enemy_orc_head", 2, 80.0f, 0.2f, 1.5f, 2.0f, 0.0f, 0.5f},
        {"enemy_orc_torso", 3, 80.0f, 0.2f, 3.0f, 5.0f, 0.0f, 2.0f},
        {"enemy_orc_thigh", 2, 80.0f, 0.1f, 1.0f, 2.0f, 1.0f, 4.0f},
        "orc_ragdoll",
        "enemy_orc_head",
        "Zombie/enemy_orc_chieftain.png"};
    return data;
}

bool Zombie::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyZombie, "zombie");
    spawner->RegisterTags(EnemyZombie, {"melee", "small", "level2"});
    return EnemyFactory::Instance().Register(EnemyZombie, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Zombie>(EnemyZombie, context);
    });
}

// Needed for a zombie destroyed without OnRemove; after OnRemove the call finds null and returns.
Zombie::~Zombie() { ReleaseFlies(); }

bool Zombie::init() {
    if (!Enemy::init()) {
        // A preload reads the flies' description as well: else the run's first zombie parses it.
        if (IsPreload()) ParticleSystemQuad::create(kFliesFile);
        return false;
    }
    AddKindAnimation(AnimStand, "zombie_battle_idle");
    AddKindAnimation(AnimRun, "zombie_walk");
    AddKindAnimation(AnimAttackHead, "zombie_battle_attack_a", 30, 30.0f);
    AddKindAnimation(AnimAttackTorso, "zombie_battle_attack_b", 15, 15.0f);
    AddKindAnimation(AnimBlock, "zombie_battle_block");
    AddKindAnimation(AnimHit, "zombie_battle_hit");
    AddKindAnimation(AnimRunHit, "zombie_battle_hit_move");
    AddKindAnimation(AnimTaunt, "zombie_battle_dumping");
    AddKindAnimation(AnimRagdoll, "orc_ragdoll");
    AddKindAnimation(AnimStandUpBack, "zombie_battle_standup_b");
    AddKindAnimation(AnimStandUpFront, "zombie_battle_standup_a");
    AddTargetZone(TargetZoneHead, "enemy_orc_head", 1.5f, AnimAttackHead);
    // Torso and legs share one part of the figure and differ only in the attack animation that
    // goes with them.
    AddTargetZone(TargetZoneTorso, "enemy_orc_ass", 1.0f, AnimAttackTorso);
    AddTargetZone(TargetZoneLegs, "enemy_orc_ass", 1.0f, AnimAttackLegs);

    // Without the description the zombie simply has no flies.
    if (ParticleSystemQuad* flies = ParticleSystemQuad::create(kFliesFile)) {
        // Grouped particles move along with their emitter, so flies already in the air stay with
        // the walking zombie instead of trailing behind.
        flies->setPositionType(engine::kCCPositionTypeGrouped);
        ParticleBatchRegistry::Instance().Add(flies, 0, GetLayer());
        const engine::ccColor4F black{0.0f, 0.0f, 0.0f, 255.0f};
        flies->setStartColor(black);
        flies->setEndColor(black);
        // This reference belongs to the zombie and is balanced by the release in ReleaseFlies; it
        // keeps m_flies valid whatever the parent does.
        flies->retain();
        m_flies = flies;
    }
    setContentSize(engine::CCSize(10.0f, 50.0f));
    return true;
}

void Zombie::Update(float dt) {
    Enemy::Update(dt);
    if (m_flies == nullptr || GetSkeleton() == nullptr) return;
    // The torso alone is worked out, not the whole figure's pose, which waits for the drawing.
    FTCCharacter::PartPlace torso;
    // When the torso's place cannot be had, the swarm stays where it was last put.
    if (GetSkeleton()->GetPartPlace(m_fliesPart, torso)) m_flies->setPosition(getPosition() + torso.position);
}

void Zombie::OnRemove() {
    ReleaseFlies();
    Enemy::OnRemove();
}

// Detaching comes before the release, which may free the object. Clearing the pointer lets the
// method run twice without a second release and makes later updates skip the flies.
void Zombie::ReleaseFlies() {
    if (m_flies == nullptr) return;
    m_flies->removeFromParentAndCleanup(true);
    m_flies->release();
    m_flies = nullptr;
}

void Zombie::PlayAttackSwingSound(EnemyAttackType*) { SoundManager::Instance().PlayEffect("yeti_zombie_attack"); }

}  // namespace game
