/*
 * Runs a grenade through two phases on one timer: burning while a projectile is held, then
 * lingering once the pointer is null. Explode ends the first phase, deals the blow, marks the
 * projectile as hit and restarts the timer; Forget ends it without an explosion. UpdateAll steps
 * the trackers and deletes those whose linger has passed. The projectile and attacker are
 * borrowed, so the owner must call Forget before a held projectile is destroyed.
 */
#include "Game/Bosses/BombTracker.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Bosses/ZonedAttack.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/LevelFramework/ProjectileDef.h"

namespace game {

using engine::CCPoint;

namespace {

// The point turned by the sprite's rotation (degrees, clockwise as the sprites turn).
CCPoint Rotated(const CCPoint& point, float degrees) {
    // The sign flips because the formula below turns counterclockwise. At 90 degrees the offset
    // (5, -5) becomes (-5, -5), a clockwise quarter turn.
    const float radians = -degrees * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return CCPoint(point.x * c - point.y * s, point.x * s + point.y * c);
}

void Detach(ParticleSystemQuad*& system) {
    if (system == nullptr) return;
    if (system->getParent() != nullptr) system->removeFromParentAndCleanup(true);
    // Drops the reference taken in MakeParticles, after the parent has let go of its own.
    system->release();
    system = nullptr;
}

}  // namespace

BombTracker::BombTracker(Projectile* projectile, IAttacker* attacker, float damageFactor, float burnTime,
                         engine::CCNode* layer)
    : m_projectile(projectile), m_burnTime(burnTime), m_attacker(attacker), m_damageFactor(damageFactor) {
    m_sparks = MakeParticles(kSparksFile, layer);
    m_explosion = MakeParticles(kExplosionFile, layer);
    if (m_explosion != nullptr) m_explosion->setVisible(false);
}

BombTracker::~BombTracker() {
    Detach(m_sparks);
    Detach(m_explosion);
}

ParticleSystemQuad* BombTracker::MakeParticles(const char* file, engine::CCNode* layer) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    if (system == nullptr) return nullptr;
    system->retain();
    // A finished system must not take itself out of the layer, since the explosion is restarted
    // later by Explode.
    system->setAutoRemoveOnFinish(false);
    ParticleBatchRegistry::Instance().Add(system, 0, layer);
    return system;
}

void BombTracker::Update(float dt) {
    if (m_projectile != nullptr && !m_disposed) {
        if (engine::CCSprite* sprite = m_projectile->sprite; sprite != nullptr && m_sparks != nullptr) {
            m_sparks->setPosition(sprite->getPosition() + Rotated(m_sparksOffset, sprite->getRotation()));
            m_sparks->setRotation(-sprite->getRotation());
        }
        // Tested before the step is added: with a burn time of 1 and steps of 0.5 the timer reads
        // 0, 0.5, 1 and the third call explodes. Explode zeroes the timer, so the linger test
        // below fails in that same call.
        if (m_timer >= m_burnTime) Explode();
    }
    // After Forget the timer is not restarted, so the time already burnt counts towards the linger
    // time.
    if (m_projectile == nullptr && !m_disposed && m_timer >= kLingerTime) {
        Dispose();
        m_timer = 0.0f;
    }
    m_timer += dt;
}

void BombTracker::Explode() {
    if (m_projectile == nullptr) return;
    const CCPoint at = m_projectile->sprite != nullptr ? m_projectile->sprite->getPosition() : CCPoint(0.0f, 0.0f);
    if (m_explosion != nullptr) {
        m_explosion->setVisible(true);
        m_explosion->resetSystem();
        m_explosion->setPosition(at);
    }
    if (m_sparks != nullptr) m_sparks->setVisible(false);
    IBossWorld::Instance().ShakeCamera(0.3f, at, 5.0f);

    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    // Without a hero or an attacker there is no blow, but the shake, the sound and the explosion
    // still happen.
    if (hero != nullptr && m_attacker != nullptr) {
        const CCPoint gap = hero->getPosition() - at;
        // The edge counts as a hit: a gap of 39 by 52 is exactly 65 and is within reach.
        if (std::sqrt(gap.x * gap.x + gap.y * gap.y) <= kReach) {
            TargetZone zone;
            zone.zone = TargetZoneNone;
            zone.damageFactor = m_damageFactor;
            zone.attackerAnimationId = kZoneAnimation;
            std::shared_ptr<AttackData> blow = MakeZonedAttack(zone);
            blow->target = hero;
            blow->attacker = m_attacker;
            blow->knockDown = kKnockDown;
            blow->unblockable = true;
            hero->OnAttacked(m_attacker, blow);
        }
    }
    SoundManager::Instance().PlayEffect("goblincarriage_bomb_explosion");
    m_timer = 0.0f;
    m_blown = true;
    // Its attack takes it out at its next step and tells its owner, which finds no tracker for it.
    m_projectile->hit = true;
    // With the pointer cleared, a second Explode returns at once, so a grenade deals its blow no
    // more than once.
    m_projectile = nullptr;
}

void BombTracker::Dispose() {
    m_disposed = true;
    // Only takes the systems out of the scene; the references are held until the destructor, so
    // both pointers stay valid.
    for (ParticleSystemQuad* system : {m_sparks, m_explosion})
        if (system != nullptr && system->getParent() != nullptr) system->removeFromParentAndCleanup(true);
}

void BombTracker::UpdateAll(std::vector<std::unique_ptr<BombTracker>>& trackers, float dt) {
    for (size_t i = 0; i < trackers.size(); ++i) trackers[i]->Update(dt);
    // Deletion waits until all have been stepped, so no tracker is destroyed inside its own
    // Update.
    trackers.erase(std::remove_if(trackers.begin(), trackers.end(), [](const auto& tracker) { return tracker->IsDisposed(); }),
                   trackers.end());
}

BombTracker* BombTracker::Find(const std::vector<std::unique_ptr<BombTracker>>& trackers, const Projectile* projectile) {
    // Holds is false for null, so asking for a null projectile never matches a tracker that has
    // already exploded.
    for (const auto& tracker : trackers)
        if (tracker->Holds(projectile)) return tracker.get();
    return nullptr;
}

}  // namespace game
