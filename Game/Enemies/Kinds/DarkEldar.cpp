#include "Game/Enemies/Kinds/DarkEldar.h"

#include <algorithm>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/LevelFramework/SpearProjectile.h"

namespace game {

namespace {
const bool kRegistered = DarkEldar::Register();

constexpr int kBowDepth = 4;
constexpr int kBowLayerDepth = 0;
const char* const kShot = "eldar_battle_attack_a";

// The eldars whose bows wait to be put on their fists, each once.
std::vector<DarkEldar*>& BowsToPlace() {
    static std::vector<DarkEldar*> eldars;
    return eldars;
}

// Hooked as the program starts, before the first figure hooks the posing pass: the pass judges
// whether a bow is on the screen where this has just put it.
const bool kBowsHooked = [] {
    engine::CCDirector::addBeforeDrawHook("bows on fists", [] {
        std::vector<DarkEldar*>& eldars = BowsToPlace();
        for (DarkEldar* eldar : eldars) eldar->PlaceBow();
        eldars.clear();
    });
    return true;
}();
}  // namespace

const EnemyKindData& DarkEldar::Data() {
    static const EnemyKindData data{
        "Enemy::DarkEldar",
        "darkeldar",
        {"", "Eldar/Outfit_01", "Eldar/Outfit_02"},
        {},
        "darkeldar_hit",
        "darkeldar_die",
        "darkeldar_taunt",
        {"enemy_darknight_head", 1, 50.0f, 0.2f, 0.5f, 2.0f, 0.0f, 2.0f},
        {"enemy_darknight_torso", 1, 50.0f, 0.2f, 1.0f, 3.0f, 0.0f, 3.0f},
        {"enemy_darknight_thigh", 1, 50.0f, 0.1f, 0.0f, 1.0f, 1.0f, 5.0f},
        "darknight_ragdoll",
        "enemy_darknight_head",
        "Eldar/enemy_darknight_chieftain.png"};
    return data;
}

bool DarkEldar::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyDarkEldar, "darkeldar");
    spawner->RegisterTags(EnemyDarkEldar, {"ranged", "large", "level3"});
    spawner->SetLevelTypes(EnemyDarkEldar, {LevelForest, LevelSwamp});
    return EnemyFactory::Instance().Register(EnemyDarkEldar, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<DarkEldar>(EnemyDarkEldar, context);
    });
}

DarkEldar::~DarkEldar() {
    ForgetBowPlacement();
    if (m_bow != nullptr) {
        m_bow->removeFromParentAndCleanup(true);
        m_bow->release();
    }
}

bool DarkEldar::init() {
    // A preload keeps nothing but the cache: the run's first eldar does not read the bow's files.
    FTCCharacter* bow = FTCPrototypeCache::Create("bow", "bow", FTCCharacter::kLoadBinary, FTCSettings::Load("bow"));
    if (bow != nullptr && !IsPreload()) {
        m_bow = bow;
        m_bow->retain();
    }
    if (!Enemy::init()) return false;
    if (m_bow != nullptr && GetLayer() != nullptr) GetLayer()->AddSprite(m_bow, kBowDepth, kBowLayerDepth);
    AddKindAnimation(AnimStand, "eldar_battle_idle");
    AddKindAnimation(AnimRun, "eldar_battle_walk");
    AddKindAnimation(AnimEnemyAttackA, kShot, 13);
    AddKindAnimation(AnimAttackLegs, "eldar_battle_attack_b", 26, 20.0f);
    AddKindAnimation(AnimAttackHead, "eldar_battle_attack_c", 28, 45.0f);
    AddKindAnimation(AnimBlock, "eldar_battle_block");
    AddKindAnimation(AnimHit, "eldar_battle_hit");
    AddKindAnimation(AnimRunHit, "eldar_battle_hit_move");
    AddKindAnimation(AnimTaunt, "eldar_battle_dumping");
    AddKindAnimation(AnimRagdoll, "darknight_ragdoll");
    AddKindAnimation(AnimStandUpBack, "eldar_battle_standup_b");
    AddKindAnimation(AnimStandUpFront, "eldar_battle_standup_a");
    AddTargetZone(TargetZoneHead, "enemy_darknight_head", 1.5f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_darknight_torso", 1.2f, AnimAttackHead);
    AddTargetZone(TargetZoneLegs, "enemy_darknight_ass", 1.0f, AnimAttackTorso);
    setContentSize(engine::CCSize(20.0f, 55.0f));
    return true;
}

void DarkEldar::Update(float dt) {
    Enemy::Update(dt);
    FTCCharacter* figure = GetSkeleton();
    if (m_bow == nullptr || figure == nullptr || figure->Skeleton().Find(m_fist) == nullptr) return;
    // Lying, the bow keeps its pose and fades with the body.
    m_bowLying = GetCurrentStateId() == CharStateRagdoll;
    if (m_bowLying)
        m_bow->StopAnimation();
    else
        m_bow->Update(dt);
    // Where the bow is held only shows, and working out the fist's place is most of the eldar's
    // step: it is put there just before the drawing, once however many steps ran.
    if (m_bowToPlace) return;
    m_bowToPlace = true;
    BowsToPlace().push_back(this);
}

void DarkEldar::PlaceBow() {
    m_bowToPlace = false;
    FTCCharacter* figure = GetSkeleton();
    // The fist alone is worked out, not the whole figure's pose, which the posing pass may not need.
    FTCCharacter::PartPlace fist;
    if (m_bow == nullptr || figure == nullptr || !figure->GetPartPlace(m_fist, fist)) return;
    if (m_bowLying) m_bow->setOpacity(fist.opacity);
    // Turned round, the eldar is its own mirror image: the fist's place and its turn are mirrored
    // as the figure draws them, or the bow would swing away from the hand.
    const bool flipped = getScaleX() < 0.0f;
    engine::CCPoint offset = fist.position;
    if (flipped) offset.x = -offset.x;
    m_bow->setPosition(engine::CCPoint(getPositionX() + offset.x, getPositionY() + offset.y));
    m_bow->setScaleX(getScaleX());
    const float turn = fist.rotation + BowTurn;
    m_bow->setRotation(flipped ? -turn : turn);
}

void DarkEldar::ForgetBowPlacement() {
    if (!m_bowToPlace) return;
    m_bowToPlace = false;
    std::vector<DarkEldar*>& eldars = BowsToPlace();
    eldars.erase(std::remove(eldars.begin(), eldars.end(), this), eldars.end());
}

void DarkEldar::OnRemove() {
    Enemy::OnRemove();
    ForgetBowPlacement();
    if (m_bow != nullptr) {
        m_bow->removeFromParentAndCleanup(true);
        m_bow->release();
        m_bow = nullptr;
    }
}

void DarkEldar::SetupOutfit(FTCCharacter* figure) {
    EnemyKind::SetupOutfit(figure);
    ApplyOverlay(HipWeaponOverlay);
    SetWeaponVisible(IsWeaponVisible());
}

void DarkEldar::OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) {
    EnemyKind::OnAnimationStart(skeleton, animation);
    if (m_bow == nullptr) return;
    if (animation == kShot)
        m_bow->PlayAnimation("bow_shot", FTCCharacter::kLoop);
    else
        m_bow->PlayAnimation("bow_idle", FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame);
}

void DarkEldar::OnAnimationFrame(FTCCharacter* skeleton, int frame) {
    EnemyKind::OnAnimationFrame(skeleton, frame);
    FTCCharacter* figure = GetSkeleton();
    // Told of every step's frame: the frame number is asked first, the animation's name only on
    // the three frames that move the blade.
    if (figure == nullptr || (frame != 2 && frame != 13 && frame != 14)) return;
    const std::string& running = figure->GetState().name;
    // The blade goes to the hip while the bow shoots, and into the hand for a blow.
    if (frame == 2 && running == kShot && IsWeaponVisible())
        SetWeaponVisible(false);
    else if (((frame == 13 && running == "eldar_battle_attack_b") || (frame == 14 && running == "eldar_battle_attack_c")) &&
             !IsWeaponVisible())
        SetWeaponVisible(true);
}

std::shared_ptr<OverlaySettings> DarkEldar::CreateOverlay(int overlayId) {
    if (overlayId == HipWeaponOverlay) {
        auto settings = std::make_shared<OverlaySettings>(HipWeaponOverlay, m_data.ragdollAnimation, "");
        FTCCharacter* figure = GetSkeleton();
        FTCSprite* weapon = figure != nullptr ? figure->GetPart(GetWeaponPartName()) : nullptr;
        if (weapon != nullptr)
            settings->AddEntry(OverlayEntry("enemy_darknight_ass", engine::CCPoint(10, -3), engine::CCPoint(0, 0),
                                            -150.0f, false, weapon->GetFrameName()));
        return settings;
    }
    if (overlayId == 0) return EnemyKind::CreateOverlay(0);
    return nullptr;
}

Enemy::AttackTypes DarkEldar::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeAttackType>(BladeRange, 0));
    auto arrow = std::make_unique<SpearProjectile>("arrow.png", kFist, engine::CCPoint(0.3f, 0.3f),
                                                   engine::CCPoint(-0.4f, 0.0f), 180.0f, 25.0f, 0.01f);
    types.push_back(
        std::make_unique<RangedAttackType>(this, std::move(arrow), BladeRange, GetAttackRange(), AnimEnemyAttackA));
    return types;
}

void DarkEldar::PlayAttackSound(EnemyAttackType* attackType) {
    if (dynamic_cast<RangedAttackType*>(attackType) != nullptr) SoundManager::Instance().PlayEffect("darkeldar_shot");
}

void DarkEldar::PlayAttackSwingSound(EnemyAttackType* attackType) {
    if (dynamic_cast<MeleeAttackType*>(attackType) != nullptr)
        SoundManager::Instance().PlayEffect(SwordAttackSounds[Random::Int(0, 7)]);
}

}  // namespace game
