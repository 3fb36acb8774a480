/*
 * Steers a two-figure boss that holds a set gap ahead of the hero. Each step Update runs the base,
 * moves the body with the current speed, lets UpdateSpeed pick the next speed from the gap, then
 * drags the legs figure and the severed claws' sprites along. Damage wears down the current claw
 * through OnDamaged until CutClaw turns it into a falling body and hides its skeleton parts.
 * Update also arms the special blow, which the ScorpionAttack built in GetAttack carries out, and
 * GetDamage reads the flag the two share.
 */
#include "Game/Bosses/Scorpion.h"

#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Bosses/ScorpionAttack.h"
#include "Game/Bosses/ScorpionHit.h"
#include "Game/Bosses/ScorpionLegs.h"
#include "Game/Bosses/ScorpionBlow.h"
#include "Game/Characters/RagdollDesc.h"
#include "Game/Enemies/Behaviours/EnableAttack.h"
#include "Game/Enemies/Behaviours/EnableBlock.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Foundation/Random.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxBone.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;
using engine::CCSize;

namespace {

// Runs during static initialisation, so the boss enters the factory without a call from elsewhere.
const bool kRegistered = Scorpion::Register();

constexpr int kSoundGroup = 2;
// Update asks for its idle and run animations on every step, so these calls carry the keep flag as
// well as the loop flag.
constexpr int kLoopKeep = FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame;
constexpr const char* kLegsIdle = "scorpion_legs_idle";
constexpr const char* kLegsRun = "scorpion_legs_move_front";

// The skeleton parts of the front claw and of the back claw, base last.
const char* const kFrontClaw[] = {"enemy_scorpion_claw_up", "enemy_scorpion_claw_down", "enemy_scorpion_claw_base"};
// CutClaw reads the base as parts[2] in both arrays, so the order must stay the same in each.
const char* const kBackClaw[] = {"enemy_scorpion_claw_up_back", "enemy_scorpion_claw_down_back",
                                 "enemy_scorpion_claw_base_back"};

}  // namespace

bool Scorpion::Register() {
    return BossFactory::Instance().Register(BossScorpion, [](std::unique_ptr<BossContext>& context) {
        return BossFactory::CreateKind<Scorpion>(BossScorpion, context);
    });
}

Scorpion::Scorpion(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context)
    : Boss(descriptor, context, "scorpion") {}

// OnRemove may have released the sprites already; the second call then finds both containers empty
// and does nothing.
Scorpion::~Scorpion() { ReleaseClawSprites(); }

std::shared_ptr<FTCSettings> Scorpion::LoadSettings() { return FTCSettings::Load("scorpion"); }

bool Scorpion::init() {
    // The legs first: in a preloading context they only load their figure.
    {
        auto context = std::make_unique<EnemyContext>();
        context->preload = m_context->preload;
        context->layer = m_context->layer;
        context->level = m_context->level;
        // If the factory yields no such figure the cast leaves m_legs null, and each later use in
        // this class tests for that.
        m_legs = dynamic_cast<ScorpionLegs*>(EnemyFactory::Instance().Create(ScorpionLegs::kEnemyType, context));
    }
    if (!Enemy::init()) return false;
    // The row gives the strength of one claw, not of both: CutClaw refills m_clawHp from
    // m_clawHpMax for the next one.
    m_clawHpMax = m_clawHp = static_cast<int>(GetAttackValue(kClawHitPoints));
    m_bumpEnabled = false;
    m_attackEnergy = 2.0f;

    AddAnimation(AnimStand, "scorpion_battle_idle");
    AddAnimation(AnimRun, "scorpion_battle_runing");
    AddAnimation(AnimAttackHead, "scorpion_battle_attack_b", 16, 40.0f);
    AddAnimation(AnimAttackTorso, "scorpion_battle_attack_a", 27, 30.0f);
    AddAnimation(AnimAttackLegs, "scorpion_battle_attack_c", 27, 30.0f);
    AddAnimation(AnimHit, "scorpion_battle_hit_a");
    AddAnimation(AnimHit, "scorpion_battle_hit_b");
    AddAnimation(AnimBlock, "scorpion_battle_block");
    AddAnimation(AnimRagdoll, "scorpion_ragdoll");
    // The hero aims every one of his zones at the head.
    AddTargetZone(TargetZoneHead, "enemy_scorpion_head", 1.0f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_scorpion_head", 1.0f, AnimAttackTorso);
    AddTargetZone(TargetZoneLegs, "enemy_scorpion_head", 1.0f, AnimAttackLegs);

    if (m_legs != nullptr) addChild(m_legs);
    HideHealthBar();
    if (CharacterRagdoll* ragdoll = GetRagdoll()) ragdoll->SetStandUpDistance(kStandUpDistance);
    SetVisibleArea(CCSize(60.0f, 65.0f));
    PlayAnimation(AnimStand, kLoopKeep, 0.0f);
    m_rangeFactor = kRangeFactor;

    SoundManager& sounds = SoundManager::Instance();
    for (const char* name : {"scorpion_hit", "scorpion_death", "scorpion_attack_a", "scorpion_attack_b1",
                             "scorpion_attack_b2", "scorpion_attack_c"})
        sounds.AddToGroup(kSoundGroup, name);
    return true;
}

void Scorpion::SetVisibleArea(const CCSize& size) {
    setContentSize(size);
    // On screen from far behind and far ahead: it fights ahead of the hero, facing him.
    const CCSize window = ScreenUtils::GetScreenSize();
    // For the 60 by 65 size set in init, the rectangle starts at x = -270 and is 390 plus the
    // window's width wide, so it ends 120 beyond that width. Vertically it runs from -65 up to the
    // window's height.
    m_visibleRect = engine::CCRect(-4.5f * size.width, -size.height, 6.5f * size.width + window.width,
                                   size.height + window.height);
}

Enemy::Behaviours Scorpion::GetIdle() {
    Behaviours list;
    list.push_back(std::make_unique<EnableAttack>(true, this));
    list.push_back(std::make_unique<EnableBlock>(this));
    return list;
}

Enemy::Behaviours Scorpion::GetAttack() {
    Behaviours list;
    auto attack = std::make_unique<ScorpionAttack>(this, GetAttackTypes());
    // The list takes ownership, so this raw pointer is good only while that behaviour lives. It is
    // how Update and CutClaw reach the attack to arm or disarm it.
    m_scorpionAttack = attack.get();
    list.push_back(std::move(attack));
    return list;
}

Enemy::Behaviours Scorpion::GetHit() {
    Behaviours list;
    list.push_back(std::make_unique<ScorpionHit>(this));
    return list;
}

Enemy::AttackTypes Scorpion::GetAttackTypes() {
    AttackTypes types;
    // ScorpionAttack tells the three blows apart by these animation ids, so an id dropped here
    // leaves the matching pointer null there.
    for (CharacterAnimationId id : {AnimAttackHead, AnimAttackTorso, AnimAttackLegs})
        types.push_back(std::make_unique<ScorpionBlow>(GetAttackRange(), id));
    return types;
}

// --- Every step ---------------------------------------------------------------------------------

void Scorpion::HideClawParts() {
    for (FTCSprite* part : m_hiddenClawParts) part->setVisible(false);
}

void Scorpion::PlayLegs(const char* animation) {
    if (m_legs != nullptr && m_legs->GetSkeleton() != nullptr)
        m_legs->GetSkeleton()->PlayAnimation(animation, kLoopKeep, 0.2f);
}

void Scorpion::Update(float dt) {
    // The guard avoids dividing by zero when the scorpion has stopped; a rate of 0 then selects
    // the standing animations below. At the starting speed the rate is 2 / 7, about 0.29. It is
    // taken before UpdateSpeed, so a change of speed shows in the figures one step later.
    const float rate = GetMoveSpeed() > 0.0f ? GetMoveAnimationSpeed() / GetMoveSpeed() : 0.0f;
    HideClawParts();
    Boss::Update(dt);
    // Only the horizontal speed is imposed; the vertical one is reset to 0 on every step. A body
    // made static is left alone.
    if (b2Body* body = GetBody(); body != nullptr && body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(m_speed, 0.0f));
    UpdateSpeed(dt);

    if (m_legs != nullptr) {
        m_legs->Update(dt);
        // The legs have their own node and body, so after their own update they are put back on
        // the torso's position and their body is synced to it. Without this the two figures would
        // drift apart.
        m_legs->setPosition(getPosition());
        m_legs->SyncBodyToNode();
        FTCCharacter* legs = m_legs->GetSkeleton();
        FTCCharacter* own = GetSkeleton();
        const CharacterStateId state = GetCurrentStateId();
        if (rate > 0.0f) {
            if (legs != nullptr) legs->GetState().speed = rate;
            // A blow plays at normal pace whatever the running speed, while the legs keep the
            // running rate.
            if (own != nullptr) own->GetState().speed = state == CharStateAttack ? 1.0f : rate;
            // Only the battle idle state may switch between run and stand here; in other states it
            // would cut off a blow, a flinch or a guard.
            if (state == CharStateBattleIdle) PlayAnimation(AnimRun, kLoopKeep, 0.2f);
        } else {
            PlayLegs(kLegsIdle);
            if (state == CharStateBattleIdle) PlayAnimation(AnimStand, kLoopKeep, 0.2f);
            if (legs != nullptr) legs->GetState().speed = 1.0f;
            if (own != nullptr) own->GetState().speed = 1.0f;
        }
    }
    // Hidden a second time because the updates above may have made the parts visible again.
    HideClawParts();

    for (const auto& [entity, sprite] : m_clawSprites) {
        b2Body* body = entity->GetBody();
        if (body == nullptr) continue;
        sprite->setPosition(ScreenUtils::PhysicsToScreen(CCPoint(body->GetPosition().x, body->GetPosition().y)));
        // Box2D angles are radians counter-clockwise and node rotation is degrees clockwise, hence
        // the minus: a quarter turn of pi / 2 becomes -90.
        sprite->setRotation(body->GetAngle() * -180.0f / static_cast<float>(M_PI));
    }

    // The timer keeps counting during a blow, so if it passes 8 seconds in the middle of one, the
    // special is armed on the first step after the attack state ends. Without a claw, or once
    // dead, nothing is armed.
    if (m_specialTimer > m_specialInterval && m_clawsLeft >= 1 && GetCurrentStateId() != CharStateAttack &&
        !IsDead()) {
        if (m_scorpionAttack != nullptr) m_scorpionAttack->SetSpecialArmed(true);
        m_specialTimer = 0.0f;
        m_specialDamage = true;
    }
    m_specialTimer += dt;
}

void Scorpion::UpdateSpeed(float dt) {
    if (m_hero == nullptr) return;
    // Positive while the scorpion is ahead of the hero. The branches below run in order of
    // priority, and within 5 points of the preferred gap none of the distance branches applies, so
    // the speed stays as it is: 175 to 185 with a claw left.
    const float gap = getPositionX() - m_hero->getPositionX();
    const float preferred = m_clawsLeft > 0 ? kClawGap : kClawlessGap;
    const CharacterStateId heroState = m_hero->GetCurrentStateId();
    if (m_leaving) {
        m_acceleration = kLeaveAcceleration;
        // Leaving has no upper limit, unlike the chase: from 7 m/s it reaches 21 m/s after one
        // second.
        m_speed += kLeaveAcceleration * dt;
        PlayLegs(kLegsRun);
    } else if (GetCurrentStateId() == CharStateAttack &&
               (heroState == CharStateBlock || heroState == CharStateRunningIdle) && gap > 150.0f) {
        // Brakes hard during its own blow when the hero blocks or runs idle more than 150 points
        // behind, which brings him back into reach.
        m_acceleration = -50.0f;
        m_speed = std::max(0.0f, m_speed + m_acceleration * dt);
    } else if (gap > 300.0f) {
        // Must be tested before the gentler catch-up case, which would also match. Here the speed
        // may fall to 0, so the scorpion can stop and wait; once the gap is back to 300 or less,
        // the catch-up case lifts it to at least 5 m/s at once.
        m_acceleration = -10.0f;
        m_speed = std::max(0.0f, m_speed + m_acceleration * dt);
    } else if (gap < preferred - 5.0f) {
        // The push grows with the gap: 100 points give 20 m/s per second, up to the limit of 9.2
        // m/s.
        m_acceleration = 0.2f * gap;
        m_speed = std::min(kMaxSpeed, m_speed + m_acceleration * dt);
        PlayLegs(kLegsRun);
    } else if (gap > preferred + 5.0f) {
        // Slows in proportion to the excess distance: at a gap of 250 it loses 25 m/s per second,
        // but never drops below 5 m/s.
        m_acceleration = -0.1f * gap;
        m_speed = std::max(kCatchUpSpeed, m_speed + m_acceleration * dt);
        PlayLegs(kLegsRun);
    }
}

// --- Blows and claws ----------------------------------------------------------------------------

void Scorpion::OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) {
    if (attack == nullptr) return;
    // The blood shows at the claws while it has one, else at the head.
    attack->point = m_clawsLeft >= 1 ? CCPoint(-90.0f, attack->point.y) : CCPoint(-20.0f, attack->point.y + 20.0f);
    const bool wasAlive = !IsDead();
    Enemy::OnAttacked(attacker, attack);
    // Goes on only for the blow that killed it. Later blows on the dead scorpion stop here, so the
    // legs get the fatal blow and OnKilled runs once.
    if (!wasAlive || !IsDead()) return;
    if (m_legs != nullptr) m_legs->OnAttacked(attacker, attack);
    OnKilled();
}

void Scorpion::OnDamaged(int damage, bool) {
    if (m_clawsLeft < 1) return;
    // One blow cuts at most one claw, as the surplus is dropped: with 10 points left, a blow of 30
    // cuts this claw and the next starts full. The blocked flag is not looked at.
    m_clawHp -= damage;
    if (m_clawHp > 0) return;
    CutClaw();
}

void Scorpion::CutClaw() {
    // The front claw goes first; with one left it is the back one's turn.
    const bool front = m_clawsLeft == 2;
    const auto& parts = front ? kFrontClaw : kBackClaw;
    FTCCharacter* skeleton = GetSkeleton();
    FTCSprite* base = skeleton != nullptr ? skeleton->GetPart(parts[2]) : nullptr;

    auto entity = std::make_unique<PhxEntity>(PhxKindBone, this);
    PhxBone description(b2Vec2(1.0f, 0.6f), 1.0f, Collision::Bone, Collision::Ground, b2Vec2(-0.9f, 0.0f));
    entity->CreateBody(description);

    TextureManager& textures = TextureManager::Instance();
    engine::CCSprite* sprite = textures.CreateSprite("enemy_scorpion_claw_base.png", 1);
    if (sprite != nullptr) {
        if (engine::CCSprite* up = textures.CreateSprite("enemy_scorpion_claw_up.png", 1)) {
            up->setPosition(CCPoint(-10.0f, 40.0f));
            sprite->addChild(up);
        }
        if (engine::CCSprite* down = textures.CreateSprite("enemy_scorpion_claw_down.png", 1)) {
            down->setPosition(CCPoint(-10.0f, 10.0f));
            sprite->addChild(down);
        }
    }
    // The parts stay in the skeleton and are only remembered here, because animations can show
    // them again and HideClawParts has to repeat its work.
    if (skeleton != nullptr)
        for (const char* name : parts)
            if (FTCSprite* part = skeleton->GetPart(name)) m_hiddenClawParts.push_back(part);
    HideClawParts();
    // It flinches into its guard.
    SetState(CharStateBlock);
    if (sprite != nullptr) {
        if (base != nullptr) sprite->setAnchorPoint(base->getAnchorPoint());
        // This reference is held for m_clawSprites and given back in ReleaseClawSprites; it keeps
        // the sprite alive even with no layer to hold it.
        sprite->retain();
        if (BatchNodeLayer* layer = GetLayer()) layer->AddSprite(sprite, 4, 2);  // beside the figures
        m_clawSprites[entity.get()] = sprite;
    }
    if (b2Body* body = entity->GetBody()) {
        const CCPoint at = getPosition() + (base != nullptr ? base->getPosition() : CCPoint(0.0f, 0.0f));
        const CCPoint metres = ScreenUtils::ScreenToPhysics(at);
        body->SetTransform(b2Vec2(metres.x, metres.y), 0.0f);
        b2Vec2 point = body->GetWorldCenter();
        // Pushing up to 0.4 m to either side of the centre of mass makes the claw spin as it flies
        // up.
        point.x += Random::Float(-0.4f, 0.4f);
        body->ApplyLinearImpulse(b2Vec2(0.0f, Random::Float(40.0f, 80.0f)), point, true);
    }
    // Moving the pointer does not move the entity, so the address used as key in m_clawSprites
    // stays valid.
    m_severedClaws.push_back(std::move(entity));
    m_clawHp = m_clawHpMax;
    --m_clawsLeft;
    // With the last claw gone, a special that was armed but not yet struck is withdrawn.
    if (m_clawsLeft == 0 && m_scorpionAttack != nullptr) m_scorpionAttack->SetSpecialArmed(false);
}

void Scorpion::ReleaseClawSprites() {
    // The severed claws' sprites go with the scorpion.
    for (auto& [entity, sprite] : m_clawSprites) {
        if (sprite->getParent() != nullptr) sprite->removeFromParentAndCleanup(true);
        sprite->release();
    }
    // The map is keyed by the entities' addresses, so it is emptied before they are destroyed.
    m_clawSprites.clear();
    m_severedClaws.clear();
}

void Scorpion::OnRemove() {
    Boss::OnRemove();
    if (m_legs != nullptr) {
        m_legs->OnRemove();
        m_legs->removeFromParentAndCleanup(true);
        // Update and OnAttacked test this pointer, so clearing it keeps them from touching the
        // removed node.
        m_legs = nullptr;
    }
    ReleaseClawSprites();
}

std::optional<b2Vec2> Scorpion::GetPushVelocity(const AttackData& attack) {
    b2Body* heroBody = m_hero != nullptr ? m_hero->GetBody() : nullptr;
    // A hero already rising faster than 5 m/s is pushed down instead of up, so blows do not carry
    // him ever higher.
    const float up = heroBody != nullptr && heroBody->GetLinearVelocity().y > 5.0f ? -4.0f : 1.0f;
    // ScorpionAttack stores these same constants in the attack data, so comparing for equality
    // works; any other value, the stamp's included, drives him straight down.
    if (attack.knockDown == ScorpionBlow::kOrdinaryKnockDown) return b2Vec2(5.0f, up);
    if (attack.knockDown == ScorpionBlow::kSweepKnockDown) return b2Vec2(7.0f, up);
    return b2Vec2(0.0f, -6.0f);
}

void Scorpion::OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) {
    Boss::OnAnimationStart(skeleton, animation);
    // A new animation would show the severed claws again.
    HideClawParts();
}

void Scorpion::PrepareRagdoll(unsigned, RagdollDesc& description) {
    // The ragdoll never has claws.
    description.RemovePart("enemy_scorpion_claw_base");
    description.RemovePart("enemy_scorpion_claw_base_back");
}

b2Vec2 Scorpion::GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) {
    if (!fatal) return CharacterBase::GetHitImpulse(attack, fatal, bone);
    bone = GetRagdollBone("enemy_scorpion_head");
    // The head may be missing from the ragdoll; the root then takes the impulse.
    if (bone == nullptr) bone = GetRagdollRoot();
    return b2Vec2(10.0f, 30.0f);
}

void Scorpion::PlayHitSound() { SoundManager::Instance().PlayEffect("scorpion_hit"); }

void Scorpion::PlayDeathSound() { SoundManager::Instance().PlayEffect("scorpion_death"); }

void Scorpion::PlayAttackSound(EnemyAttackType* attackType) {
    auto* melee = dynamic_cast<MeleeAttackType*>(attackType);
    if (melee == nullptr) return;
    switch (melee->GetAnimationId()) {
        case AnimAttackLegs: SoundManager::Instance().PlayEffect("scorpion_attack_c"); break;
        case AnimAttackTorso: SoundManager::Instance().PlayEffect("scorpion_attack_a"); break;
        case AnimAttackHead: SoundManager::Instance().PlayEffect("scorpion_attack_b1"); break;
        default: break;
    }
}

int Scorpion::GetDamage() {
    // ScorpionAttack sets this flag anew with each choice of blow, so the damage follows the blow
    // chosen last.
    if (m_specialDamage) return static_cast<int>(GetAttackValue(kSpecialAttack));
    return m_damage;
}

float Scorpion::GetBlockInterval() { return Random::Float(2.0f, 4.0f); }

void Scorpion::Leave() {
    // From now on UpdateSpeed takes its leaving branch before looking at the gap.
    m_finished = true;
    m_leaving = true;
}

}  // namespace game
