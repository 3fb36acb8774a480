/*
 * Sets up a ground enemy that stabs or throws a spear depending on distance, and that may wear a
 * random helmet. Registration happens during static initialisation, and the factory creates
 * instances later. When a figure is dressed, SetupOutfit asks CreateOverlay for the helmet; the
 * same method also builds the chieftain's head and then hides the helmet. Both overlays take their
 * names from m_data, so a derived kind that passes its own table gets its own parts.
 */
#include "Game/Enemies/Kinds/Goblin.h"

#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/SpearProjectile.h"

namespace game {

namespace {
const bool kRegistered = Goblin::Register();

// An empty entry stands for a bare head. The bound in the random draw of CreateOverlay belongs to
// this table, so both change together when a helmet is added.
const char* const kHelmets[] = {"", "enemy_goblin_helmet_01.png", "enemy_goblin_helmet_02.png"};
}  // namespace

// A function-local static, so the reference stays valid for the whole run; the constructor also
// uses it as its default table.
const EnemyKindData& Goblin::Data() {
    static const EnemyKindData data{
        "Enemy::Goblin",
        "goblin",
        {"", "Outfit_01", "Outfit_02"},
        {},
        "goblin_hit",
        "goblin_die",
        "goblin_taunt",
        {"enemy_goblin_head", 2, 70.0f, 0.1f, 2.5f, 4.0f, 0.0f, 0.5f},
        {"enemy_goblin_ass", 3, 50.0f, 0.2f, 2.0f, 4.0f, 0.0f, 2.0f},
        {"enemy_goblin_thigh", 2, 70.0f, 0.1f, 2.0f, 4.0f, 3.0f, 8.0f},
        "goblin_ragdoll",
        "enemy_goblin_head",
        "enemy_goblin_chieftain.png"};
    return data;
}

bool Goblin::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyGoblin, "goblin");
    spawner->RegisterTags(EnemyGoblin, {"small", "ranged", "level1"});
    return EnemyFactory::Instance().Register(EnemyGoblin, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Goblin>(EnemyGoblin, context);
    });
}

bool Goblin::init() {
    if (!Enemy::init()) return false;
    AddKindAnimation(AnimStand, "goblin_battle_idle");
    AddKindAnimation(AnimRun, "goblin_battle_walk");
    AddKindAnimation(AnimEnemyAttackA, "goblin_battle_attack_a", 8);
    AddKindAnimation(AnimAttackTorso, "goblin_battle_attack_b", 13, 25.0f);
    AddKindAnimation(AnimBlock, "goblin_battle_block");
    AddKindAnimation(AnimHit, "goblin_battle_hit");
    AddKindAnimation(AnimRunHit, "goblin_battle_hit_move");
    AddKindAnimation(AnimTaunt, "goblin_battle_dumping");
    AddKindAnimation(AnimRagdoll, "goblin_ragdoll");
    AddKindAnimation(AnimStandUpBack, "goblin_battle_standup_b");
    AddKindAnimation(AnimStandUpFront, "goblin_battle_standup_a");
    // Torso and legs are separate zones on the same body part, so they differ in their attack but
    // not in where they sit.
    AddTargetZone(TargetZoneHead, "enemy_goblin_head", 1.5f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_goblin_ass", 1.0f, AnimAttackTorso);
    AddTargetZone(TargetZoneLegs, "enemy_goblin_ass", 1.0f, AnimAttackLegs);
    setContentSize(engine::CCSize(20.0f, 40.0f));
    return true;
}

// The base dresses the figure first and the helmet is added on top. The null check guards just the
// helmet, since the base is called with whatever figure comes in.
void Goblin::SetupOutfit(FTCCharacter* figure) {
    EnemyKind::SetupOutfit(figure);
    if (figure != nullptr) figure->Overlays().Add(CreateOverlay(HelmetOverlay));
}

// Two different numbers are at work for the helmet: the caller asks with 3, and the settings
// returned carry id 1. That 1 is what the chieftain branch uses to hide it. A request for 0 gives
// the chieftain's head, and another number gives settings without entries, not null.
std::shared_ptr<OverlaySettings> Goblin::CreateOverlay(int overlayId) {
    auto settings = std::make_shared<OverlaySettings>(0, m_data.ragdollAnimation, "");
    if (overlayId == HelmetOverlay) {
        settings->id = HelmetOverlayId;
        const char* helmet = kHelmets[Random::Int(0, 3)];
        // With an empty name no entry is added, so the overlay exists but shows no sprite, and
        // hiding it by id works the same way.
        if (*helmet != '\0')
            settings->AddEntry(OverlayEntry(m_data.chieftainPart, engine::CCPoint(0, 0), engine::CCPoint(0, 0), 0.0f,
                                            true, helmet));
    } else if (overlayId == 0) {
        settings->AddEntry(OverlayEntry(m_data.chieftainPart, engine::CCPoint(0, 0), engine::CCPoint(0, 0), 0.0f, true,
                                        m_data.chieftainSprite));
        // A chieftain shows its own head instead of the helmet.
        if (FTCCharacter* figure = GetSkeleton()) figure->Overlays().SetVisible(HelmetOverlayId, false);
    }
    return settings;
}

// StabRange is both the reach of the stab and the near limit of the throw, so the two ranges meet
// at 50 and the spear covers 50 to 350. GetAttackRange is virtual, so a derived kind can move the
// far limit. The spear is handed over to the ranged attack, which owns it from then on.
Enemy::AttackTypes Goblin::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeAttackType>(StabRange, 0));
    auto spear = std::make_unique<SpearProjectile>("enemy_goblin_spear.png", "enemy_goblin_spear",
                                                   engine::CCPoint(0.3f, 0.3f), engine::CCPoint(-0.3f, 0.0f), 180.0f,
                                                   10.0f, 0.02f);
    types.push_back(
        std::make_unique<RangedAttackType>(this, std::move(spear), StabRange, GetAttackRange(), AnimEnemyAttackA));
    return types;
}

}  // namespace game
