/*
 * Builds a thrower with one melee attack and three stone throws on the ogre's figure.
 * GetAttackTypes ties each throw to a distance band, an animation and a launch callback; when a
 * stone is launched, the callback sets its gravity from the gap to the target. The animation hooks
 * do the visible side: they bring the mace forward as a throw starts and put blood on the head
 * during the third attack animation.
 */
#include "Game/Enemies/Kinds/Troll.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/FTCSprite.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/LevelFramework/StoneProjectile.h"

namespace game {

namespace {
const bool kRegistered = Troll::Register();

constexpr int kMaceFront = 26;  // the mace's z among the figure's parts while it throws
constexpr int kHeadBloodFrame = 12;

struct Stone {
    float angle;  // degrees
    float speed;  // m/s
};
constexpr Stone kNear{190.0f, 15.0f};
constexpr Stone kFar{170.0f, 15.0f};
constexpr Stone kHigh{160.0f, 13.0f};

// The three throws differ in angle and speed alone. The part named here is the mace that
// OnAnimationStart brings to the front.
std::unique_ptr<ProjectileDef> MakeStone(const Stone& stone) {
    return std::make_unique<StoneProjectile>("Troll/enemy_troll_stone.png", "enemy_ogre_mace", 0.4f, stone.angle,
                                             stone.speed, 10.0f, 0.5f);
}

// A stone just thrown falls the harder the nearer its target stands.
void OnStoneLaunched(void* troll, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args) {
    // If the stone, its attack, the target or the body is missing, the gravity scale is left as it
    // is.
    if (args.projectile == nullptr || args.attack == nullptr || args.attack->target == nullptr) return;
    b2Body* body = args.projectile->entity ? args.projectile->entity->GetBody() : nullptr;
    if (body == nullptr) return;
    // The cast from void* holds because GetAttackTypes stores this, a Troll, beside the callback.
    const engine::CCPoint gap = EnemyRegistry::GetGap(static_cast<Troll*>(troll), args.attack->target);
    body->SetGravityScale(Troll::StoneGravity(std::sqrt(gap.x * gap.x + gap.y * gap.y), sender->GetAnimationId()));
}

}  // namespace

const EnemyKindData& Troll::Data() {
    static const EnemyKindData data{
        "Enemy::Troll",
        "troll",
        {"", "Troll/Outfit_01", "Troll/Outfit_02"},
        {},
        "electriceye_attack",
        "goblincarriage_suffer_03",
        "troll_taunt",
        {"enemy_ogre_head", 2, 50.0f, 0.2f, 1.5f, 3.0f, 0.0f, 2.0f},
        {"enemy_ogre_torso", 3, 50.0f, 0.2f, 3.0f, 6.0f, 0.0f, 3.0f},
        {"enemy_ogre_thigh", 2, 50.0f, 0.1f, 1.0f, 3.0f, 1.0f, 5.0f},
        "ogre_ragdoll",
        "enemy_ogre_head",
        "Troll/enemy_ogre_chieftain.png"};
    return data;
}

bool Troll::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyTroll, "troll");
    spawner->RegisterTags(EnemyTroll, {"ranged", "large", "level2"});
    return EnemyFactory::Instance().Register(EnemyTroll, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Troll>(EnemyTroll, context);
    });
}

bool Troll::init() {
    if (!Enemy::init()) return false;
    AddKindAnimations(ogrefigure::kMoves);
    AddKindAnimation(AnimEnemyAttackA, "troll_battle_attack_a", 14);
    AddKindAnimation(AnimEnemyAttackB, "troll_battle_attack_b", 14);
    AddKindAnimation(AnimAttackTorso, "troll_battle_attack_c", 8, 40.0f);
    AddKindAnimations(ogrefigure::kReactions);
    AddKindAnimations(ogrefigure::kStandUps);
    AddTargetZone(TargetZoneHead, "enemy_ogre_head", 1.5f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_ogre_torso", 1.2f, AnimAttackHead);
    // The legs zone hangs on a hip part of the figure and goes with the torso attack, where the
    // other two go with the head attack.
    AddTargetZone(TargetZoneLegs, "enemy_ogre_ass", 1.0f, AnimAttackTorso);
    setContentSize(engine::CCSize(20.0f, 60.0f));
    return true;
}

// The scale falls in a straight line with distance and is kept within 0.2 and 0.7. For
// AnimEnemyAttackA a gap of 240 gives 1 - 240/480 = 0.5, and 60 gives 0.875, cut to 0.7. Any other
// animation divides by 400, so 350 gives 0.125, raised to 0.2.
float Troll::StoneGravity(float distance, CharacterAnimationId animationId) {
    const float k = animationId == AnimEnemyAttackA ? 480.0f : 400.0f;
    return std::clamp(1.0f - distance / k, 0.2f, 0.7f);
}

void Troll::OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) {
    EnemyKind::OnAnimationStart(skeleton, animation);
    if (animation != "troll_battle_attack_a" && animation != "troll_battle_attack_b") return;
    // The stone leaves from the mace, which is drawn in front of the arm while it throws.
    FTCCharacter* figure = GetSkeleton();
    FTCSprite* mace = figure != nullptr ? figure->GetPart("enemy_ogre_mace") : nullptr;
    // Only a direct child of the figure can be reordered in it, so a mace that hangs elsewhere is
    // left alone.
    if (mace != nullptr && mace->getParent() == figure) figure->reorderChild(mace, kMaceFront);
}

void Troll::OnAnimationFrame(FTCCharacter* skeleton, int frame) {
    EnemyKind::OnAnimationFrame(skeleton, frame);
    FTCCharacter* figure = GetSkeleton();
    // The flag is never cleared, so a troll gets the blood once in its life, however often it
    // repeats the attack.
    if (m_headBloodShown || figure == nullptr || frame != kHeadBloodFrame) return;
    // This is the animation that init files under AnimAttackTorso; the other animations also pass
    // through this frame number.
    if (figure->GetState().name != "troll_battle_attack_c") return;
    m_headBloodShown = true;
    figure->Overlays().Add(CreateOverlay(HeadBloodOverlay));
}

// Both known ids put their sprite on the same part, chieftainPart. An unknown id still gets
// settings, just without an entry, so the result is never null.
std::shared_ptr<OverlaySettings> Troll::CreateOverlay(int overlayId) {
    auto settings = std::make_shared<OverlaySettings>(0, m_data.ragdollAnimation, "");
    const char* sprite = overlayId == HeadBloodOverlay ? "Troll/enemy_ogre_head_blood.png"
                         : overlayId == 0            ? m_data.chieftainSprite.c_str()
                                                     : nullptr;
    if (sprite != nullptr)
        settings->AddEntry(
            OverlayEntry(m_data.chieftainPart, engine::CCPoint(0, 0), engine::CCPoint(0, 0), 0.0f, true, sprite));
    return settings;
}

Enemy::AttackTypes Troll::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeAttackType>(MaceRange, 0));
    // The callback must be set before the move, after which throwing is empty. It carries a bare
    // pointer to the troll, which therefore has to outlive its attacks.
    auto add = [&](const Stone& stone, float minRange, float maxRange, CharacterAnimationId animation) {
        auto throwing = std::make_unique<RangedAttackType>(this, MakeStone(stone), minRange, maxRange, animation);
        throwing->onLaunched = {this, &OnStoneLaunched};
        types.push_back(std::move(throwing));
    };
    add(kNear, MaceRange, NearThrow, AnimEnemyAttackA);
    add(kFar, NearThrow, GetAttackRange(), AnimEnemyAttackA);
    // The high throw spans both other bands: at 90 the near and the high stone are in range, at
    // 200 the far and the high one.
    add(kHigh, MaceRange, GetAttackRange(), AnimEnemyAttackB);
    return types;
}

}  // namespace game
