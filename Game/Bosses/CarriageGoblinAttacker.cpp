/*
 * Runs the bomb goblin's throws as a cycle between two plain bombs and one grenade. Update counts
 * time until a grenade is ready, a late frame of a plain throw puts it in his hand, and from then
 * on only the grenade throw is enabled until that throw is played. The attack types launch the
 * projectiles and call back here, where a grenade gets a BombTracker that lives until it is
 * removed. The two grenade flags and the enabled state of the three throws have to change
 * together. Body and hand sparks are placed anew in each step, as the carriage moves the node.
 */
#include "Game/Bosses/CarriageGoblinAttacker.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/GoblinCarriage.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/BombProjectile.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;

namespace {

// Initialised for the sake of the call, which files the maker while the program starts.
const bool kRegistered = CarriageGoblinAttacker::Register();

constexpr const char* kThrowD = "goblin_battle_attack_d";
constexpr const char* kThrowC = "goblin_battle_attack_c";
constexpr const char* kFist = "enemy_goblin_fist";
constexpr const char* kTrapPart = "enemy_goblin_trap";

// Turns a point by an engine angle, which runs clockwise, hence the minus sign. (10, -5) turned by
// 90 degrees becomes (-5, -10).
CCPoint Rotated(const CCPoint& point, float degrees) {
    const float radians = -degrees * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return CCPoint(point.x * c - point.y * s, point.x * s + point.y * c);
}

}  // namespace

bool CarriageGoblinAttacker::Register() {
    // No level places him (no spawner tags): only the carriage makes him, from the goblin's row.
    return EnemyFactory::Instance().Register(kEnemyType, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<CarriageGoblinAttacker>(EnemyGoblin, context);
    });
}

CarriageGoblinAttacker::CarriageGoblinAttacker(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
    : CarriageGoblin(descriptor, std::move(context)) {}

// OnRemove sets the sparks to null after releasing them, so this releases them only if that has
// not happened, and the one retain is never paid back twice.
CarriageGoblinAttacker::~CarriageGoblinAttacker() {
    m_bombTrackers.clear();
    if (m_handSparks != nullptr) {
        if (m_handSparks->getParent() != nullptr) m_handSparks->removeFromParentAndCleanup(true);
        m_handSparks->release();
    }
}

bool CarriageGoblinAttacker::init() {
    if (!Goblin::init()) return false;
    SetAnimation(AnimStand, "goblin_battle_idle_b");
    SetAnimation(AnimHit, "goblin_battle_hit_b");
    SetAnimation(AnimEnemyAttackA, kThrowC, 8);
    AddAnimation(AnimEnemyAttackB, kThrowD, 5);
    HideHealthBar();
    PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.0f);
    // The overlay is asked for by one id and shown or hidden by another, the one CreateOverlay
    // gives it. It is put on once and hidden; taking and throwing the grenade then only switch its
    // visibility.
    ApplyOverlay(kGrenadeOverlay);
    if (FTCCharacter* figure = GetSkeleton()) figure->Overlays().SetVisible(kGrenadeOverlayId, false);
    return true;
}

void CarriageGoblinAttacker::Attach(GoblinCarriage* owner, int hitPoints, int damage) {
    AttachTo(owner, hitPoints);
    m_damage = damage;
}

// The base dresses him first; the torso frame is replaced afterwards so that the coachman's one
// stays.
void CarriageGoblinAttacker::SetupOutfit(FTCCharacter* figure) {
    Goblin::SetupOutfit(figure);
    if (figure != nullptr) figure->Skin().SetPartFrame("enemy_goblin_torso", "coachman/enemy_goblin_torso.png");
}

// Any other overlay id gets settings without an entry from here, never null.
std::shared_ptr<OverlaySettings> CarriageGoblinAttacker::CreateOverlay(int overlayId) {
    auto settings = std::make_shared<OverlaySettings>(0, "goblin_ragdoll", "");
    // No helmet and no chieftain look: only the grenade in his hand.
    if (overlayId == kGrenadeOverlay) {
        settings->id = kGrenadeOverlayId;
        settings->AddEntry(OverlayEntry(kTrapPart, CCPoint(0, 0), CCPoint(0, 0), 0.0f, true, "enemy_goblin_grenade.png"));
    }
    return settings;
}

// Builds the three throws and keeps a plain pointer to each, while the returned list owns them.
// The pointers are good only as long as that list's new owner keeps the types. The grenade flies
// with the same numbers as the first bomb and differs in its sprite and callbacks.
Enemy::AttackTypes CarriageGoblinAttacker::GetAttackTypes() {
    struct Throw {
        const char* sprite;
        float angle, speed, spin, gravity, minRange;
        CharacterAnimationId animation;
    };
    const Throw throws[] = {{"enemy_goblin_trap.png", 120.0f, 7.0f, 10.0f, 1.0f, 50.0f, AnimEnemyAttackB},
                            {"enemy_goblin_trap.png", 180.0f, 11.0f, 5.0f, 0.2f, 100.0f, AnimEnemyAttackA},
                            {"enemy_goblin_grenade.png", 120.0f, 7.0f, 10.0f, 1.0f, 50.0f, AnimEnemyAttackB}};
    AttackTypes types;
    // In the order of the table above: the loop pairs row i with slot i, so a row moved alone
    // would put the grenade's rules on a plain bomb.
    RangedAttackType** slots[] = {&m_throwA, &m_throwB, &m_throwGrenade};
    for (size_t i = 0; i < 3; ++i) {
        const Throw& t = throws[i];
        auto bomb = std::make_unique<BombProjectile>(t.sprite, kFist, 0.3f, t.angle, t.speed, t.spin, t.gravity, 10.0f);
        auto type = std::make_unique<RangedAttackType>(this, std::move(bomb), t.minRange, GetAttackRange(), t.animation);
        type->onLaunched = RangedAttackType::Callback{this, &CarriageGoblinAttacker::OnLaunched};
        type->onHit = RangedAttackType::Callback{this, &CarriageGoblinAttacker::OnHit};
        type->SetKeepArea(GoblinCarriage::ThrowKeepArea());
        *slots[i] = type.get();
        types.push_back(std::move(type));
    }
    // Only grenades are tracked, so only they need to hear of their removal. The throw starts
    // disabled because his hand is empty.
    m_throwGrenade->onRemoved = RangedAttackType::Callback{this, &CarriageGoblinAttacker::OnGrenadeRemoved};
    m_throwGrenade->SetEnabled(false);
    return types;
}

// --- Every step ---------------------------------------------------------------------------------

void CarriageGoblinAttacker::Update(float dt) {
    m_bumpEnabled = false;
    // The limit is drawn anew in each step: at 7 seconds a draw of 6.5 makes the grenade ready and
    // a draw of 9 does not. Below 6 seconds it never happens.
    if (m_grenadeTimer > Random::Float(6.0f, 12.0f)) {
        m_grenadeReady = true;
        m_grenadeTimer = 0.0f;
    } else if (!m_grenadeReady && !m_holdingGrenade) {
        // Time stands still while a grenade is ready or in his hand, so the wait starts again only
        // after the throw.
        m_grenadeTimer += dt;
    }
    BombTracker::UpdateAll(m_bombTrackers, dt);

    // Taken before the base step, so that the body below gets the place the carriage chose even if
    // that step moves the node.
    const CCPoint at = getPosition();
    Enemy::Update(dt);
    if (m_handSparks != nullptr && m_handSparks->isVisible()) {
        // The sparks sit at the grenade's part: figure position, plus the part's position, plus
        // the offset turned with the part.
        FTCSprite* part = GetSkeleton() != nullptr ? GetSkeleton()->GetPart(kTrapPart) : nullptr;
        if (part != nullptr) {
            m_handSparks->setPosition(getPosition() + Rotated(m_handSparksOffset, part->getRotation()) + part->getPosition());
            m_handSparks->setRotation(-part->getRotation());
        }
    }
    // The body follows the node, which his carriage places.
    if (b2Body* body = GetBody()) {
        const CCPoint metres = ScreenUtils::ScreenToPhysics(at);
        body->SetTransform(b2Vec2(metres.x, metres.y), 0.0f);
    }
    // Asked after the base step, so a ragdoll that began in it loses the grenade at once.
    if (GetCurrentStateId() == CharStateRagdoll && m_holdingGrenade) DropGrenade();
}

void CarriageGoblinAttacker::DropGrenade() {
    if (FTCCharacter* figure = GetSkeleton()) figure->Overlays().SetVisible(kGrenadeOverlayId, false);
    m_holdingGrenade = false;
    if (m_handSparks != nullptr) m_handSparks->setVisible(false);
}

// Drives the grenade by frames of the throw animations. With one in hand, only the grenade's
// animation counts: the sparks go out at frame 6 and the hand is emptied at frame 20. Frame 21 of
// that same throw cannot take a new one, since the timer stood at 0 all the while and the ready
// flag is clear.
void CarriageGoblinAttacker::OnAnimationFrame(FTCCharacter* skeleton, int frame) {
    Goblin::OnAnimationFrame(skeleton, frame);
    if (skeleton == nullptr || (!m_grenadeReady && !m_holdingGrenade)) return;
    const std::string& name = skeleton->GetState().name;
    if (m_holdingGrenade) {
        if (name != kThrowD) return;
        if (frame == 6 && m_handSparks != nullptr) m_handSparks->setVisible(false);
        if (frame == 20) ThrowGrenade();
    } else if (frame == 21 && (name == kThrowC || name == kThrowD)) {
        TakeGrenade();
    }
}

void CarriageGoblinAttacker::TakeGrenade() {
    if (FTCCharacter* figure = GetSkeleton()) figure->Overlays().SetVisible(kGrenadeOverlayId, true);
    m_grenadeReady = false;
    m_holdingGrenade = true;
    // Made at the first grenade and reused. It is retained and kept from removing itself when it
    // finishes, so the pointer stays good between grenades; if the file does not load, the next
    // grenade tries again.
    if (m_handSparks == nullptr) {
        m_handSparks = ParticleSystemQuad::create(BombTracker::kSparksFile);
        if (m_handSparks != nullptr) {
            m_handSparks->retain();
            m_handSparks->setAutoRemoveOnFinish(false);
            ParticleBatchRegistry::Instance().Add(m_handSparks, 100, GetLayer());
        }
    }
    if (m_handSparks != nullptr) {
        m_handSparks->resetSystem();
        m_handSparks->setVisible(true);
    }
    // With both plain throws off, his next throw can only be the grenade. ThrowGrenade turns this
    // round again.
    if (m_throwA != nullptr) m_throwA->SetEnabled(false);
    if (m_throwB != nullptr) m_throwB->SetEnabled(false);
    if (m_throwGrenade != nullptr) m_throwGrenade->SetEnabled(true);
}

// Empties the hand and restores the plain throws; the projectile itself comes from the attack
// type. With both flags clear, Update starts counting again.
void CarriageGoblinAttacker::ThrowGrenade() {
    if (FTCCharacter* figure = GetSkeleton()) figure->Overlays().SetVisible(kGrenadeOverlayId, false);
    m_holdingGrenade = false;
    if (m_throwA != nullptr) m_throwA->SetEnabled(true);
    if (m_throwB != nullptr) m_throwB->SetEnabled(true);
    if (m_throwGrenade != nullptr) m_throwGrenade->SetEnabled(false);
}

void CarriageGoblinAttacker::OnRemove() {
    Goblin::OnRemove();
    if (m_handSparks != nullptr) {
        if (m_handSparks->getParent() != nullptr) m_handSparks->removeFromParentAndCleanup(true);
        m_handSparks->release();
        m_handSparks = nullptr;
    }
}

// A grenade still in the air loses its tracker here, so if it hits later, OnHit treats it like a
// plain bomb.
void CarriageGoblinAttacker::ResetToIdle() {
    Enemy::ResetToIdle();
    m_bombTrackers.clear();
}

// --- Blows --------------------------------------------------------------------------------------

void CarriageGoblinAttacker::PassBlow(int damage) { m_owner->OnAttackerHit(damage); }

// Pushes him sideways by 3 to 5 and up by 3, but down by 5 if the hero is rising faster than 10.
// Without a carriage, hero or body he counts as not rising.
std::optional<b2Vec2> CarriageGoblinAttacker::GetPushVelocity(const AttackData&) {
    const CharacterBase* hero = m_owner != nullptr ? m_owner->GetHero() : nullptr;
    b2Body* body = hero != nullptr ? const_cast<CharacterBase*>(hero)->GetBody() : nullptr;
    const bool rising = body != nullptr && body->GetLinearVelocity().y > 10.0f;
    return b2Vec2(static_cast<float>(Random::Int(3, 5)), rising ? -5.0f : 3.0f);
}

void CarriageGoblinAttacker::OnLaunched(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args) {
    auto* self = static_cast<CarriageGoblinAttacker*>(target);
    Projectile* projectile = args.projectile;
    if (projectile == nullptr) return;
    if (b2Body* body = projectile->entity != nullptr ? projectile->entity->GetBody() : nullptr) {
        // Redraws the gravity given in the table, around the same value: near 0.2 for the flat
        // throw, near 1 for the two lobbed ones.
        body->SetGravityScale(sender->GetAnimationId() == AnimEnemyAttackA ? Random::Float(0.15f, 0.25f)
                                                                           : Random::Float(0.9f, 1.2f));
        // The bomb keeps half the carriage's speed.
        b2Body* carriage = self->m_owner != nullptr ? self->m_owner->GetBody() : nullptr;
        if (carriage != nullptr) {
            b2Vec2 velocity = body->GetLinearVelocity();
            // Added to the throw's own speed: a bomb at -7 from a carriage running at 6 flies at
            // -4.
            velocity.x += 0.5f * carriage->GetLinearVelocity().x;
            body->SetAwake(true);
            body->SetLinearVelocity(velocity);
        }
    }
    // The sender tells a grenade from a plain bomb, so this does not depend on whether the hand
    // has been emptied yet. Without a carriage there is no tracker, only the sound.
    if (sender == self->m_throwGrenade) {
        if (self->m_owner != nullptr)
            self->m_bombTrackers.push_back(std::make_unique<BombTracker>(
                projectile, self->m_owner, self->m_owner->GetGrenadeFactor(), Random::Float(0.3f, 2.0f), self->GetLayer()));
        SoundManager::Instance().PlayEffect("goblincarriage_throw_bomb");
    } else {
        SoundManager::Instance().PlayEffect("goblincarriage_throw");
    }
}

void CarriageGoblinAttacker::OnHit(void* target, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
    auto* self = static_cast<CarriageGoblinAttacker*>(target);
    if (BombTracker* tracker = BombTracker::Find(self->m_bombTrackers, args.projectile)) {
        tracker->Explode();
    } else if (args.attack != nullptr) {
        args.attack->knockDown = 0.4f;
    }
}

void CarriageGoblinAttacker::OnGrenadeRemoved(void* target, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
    auto* self = static_cast<CarriageGoblinAttacker*>(target);
    auto& trackers = self->m_bombTrackers;
    // Drops the tracker together with its projectile, so none is left holding one that has been
    // removed.
    trackers.erase(std::remove_if(trackers.begin(), trackers.end(),
                                  [&](const auto& tracker) { return tracker->Holds(args.projectile); }),
                   trackers.end());
}

}  // namespace game
