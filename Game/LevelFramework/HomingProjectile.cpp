/*
 * Launches projectiles that bend towards the hero and end in a short pop instead of vanishing at
 * once. Launch sets the first velocity and, for a limited lifetime, starts a timer; Update steers,
 * then advances the pops and the timers. A hit or an expired timer starts a pop, whose end sets
 * the hit flag. Both maps are keyed by raw projectile pointers, so OnRemove has to run before a
 * projectile is freed.
 */
#include "Game/LevelFramework/HomingProjectile.h"

#include <cfloat>
#include <cmath>

#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxProjectile.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {
namespace {

int g_launches = 0;  // every homing definition's, for the program

}  // namespace

HomingProjectile::HomingProjectile(std::string spriteName, std::string boneName, float sizeFactor,
                                   float launchAngleDegrees, float speed, float gravityScale, float steering,
                                   float lifetime)
    : StoneProjectile(std::move(spriteName), std::move(boneName), sizeFactor, launchAngleDegrees, speed, 0.0f,
                      gravityScale),
      m_steering(steering),
      m_lifetime(lifetime) {}

int HomingProjectile::GetLaunchCount() { return g_launches; }

std::unique_ptr<Projectile> HomingProjectile::Launch(CharacterBase* shooter, IContactListener* owner) {
    const LaunchStart start = BeginLaunch(shooter);
    const float alpha = DirectionFor(start.facing);
    PhxProjectile body(start.size.x * m_sizeFactor, b2Vec2(0.0f, 0.0f), m_gravityScale, false);
    const b2Vec2 velocity(m_speed * std::cos(alpha), m_speed * std::sin(alpha));
    std::unique_ptr<Projectile> star = FinishLaunch(start, body, owner, alpha, velocity, 0.0f, g_launches);
    ++g_launches;
    // A lifetime of zero or less gets no timer, so such a projectile does not expire by age.
    if (m_lifetime > 0.0f) m_lifetimes[star.get()] = 0.0f;
    return star;
}

void HomingProjectile::Steer(Projectile& projectile) const {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    if (m_steering <= 0.0f || host == nullptr || !host->IsHeroVulnerable() || !projectile.entity) return;
    b2Body* star = projectile.entity->GetBody();
    b2Body* hero = host->GetHeroBody();
    if (star == nullptr || hero == nullptr) return;
    b2Vec2 aim = hero->GetPosition();
    if (const b2Fixture* fixture = hero->GetFixtureList()) {
        const b2AABB box = PhysicsWorld::FixtureBounds(fixture);
        // Raises the aim by half the height of the first fixture: a box 1.8 metres tall adds 0.9.
        aim.y += 0.5f * (box.upperBound.y - box.lowerBound.y);
    }
    b2Vec2 d = aim - star->GetPosition();
    const float length = d.Length();
    // A star right on the aim point keeps its tiny vector, which avoids dividing by zero.
    if (length >= FLT_EPSILON) d *= 1.0f / length;
    const float k = d.x > 0.0f ? 1.8f : 1.0f;
    const b2Vec2 v = star->GetLinearVelocity();
    // Blends old velocity and aim on each call without scaling by dt, so the turn rate depends on
    // the step rate. With steering 0.1 and speed 10, a star moving at -10 in x with the hero
    // straight to its right gets -9 + 1.8 = -7.2.
    star->SetLinearVelocity((1.0f - m_steering) * v + (m_steering * m_speed * k) * d);
}

void HomingProjectile::Update(float dt, Projectile& projectile) {
    if (!projectile.dead) {
        Steer(projectile);
        FollowBody(projectile);
    }
    for (auto it = m_pops.begin(); it != m_pops.end();) {
        Projectile* star = it->first;
        if (star->dead) {
            ++it;  // OnRemove drops it
            continue;
        }
        // Done here and not in OnHit because Box2D does not allow a body to be deactivated while
        // its world is stepping.
        if (it->second.bodyOff && star->entity) star->entity->SetActive(false);
        it->second.seconds += dt;
        if (it->second.seconds > kPopSeconds) {
            star->hit = true;
            it = m_pops.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_lifetimes.begin(); it != m_lifetimes.end();) {
        it->second += dt;
        if (it->second > m_lifetime) {
            Projectile* star = it->first;
            // The pointer is read before the erase invalidates the entry. The new pop starts
            // ageing on the next call, as the pop loop has already run.
            it = m_lifetimes.erase(it);
            StartPop(*star, false);
        } else {
            ++it;
        }
    }
}

void HomingProjectile::StartPop(Projectile& projectile, bool bodyOff) {
    // A pop already running is not restarted, and a hit during an expiry pop leaves the body
    // active.
    if (projectile.dead || m_pops.count(&projectile) != 0) return;
    if (projectile.sprite != nullptr) {
        // Grows to 1.3 in 0.1 s, then shrinks and fades together in another 0.1 s.
        projectile.sprite->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCEaseSineOut::create(engine::CCScaleTo::create(0.1f, 1.3f)),
            engine::CCSpawn::createWithTwoActions(engine::CCEaseSineIn::create(engine::CCScaleTo::create(0.1f, 0.05f)),
                                                  engine::CCFadeOut::create(0.1f))));
    }
    m_pops[&projectile] = PopEntry{0.0f, bodyOff};
}

void HomingProjectile::OnHit(Projectile& projectile, const std::shared_ptr<AttackData>&) {
    StartPop(projectile, true);
}

void HomingProjectile::OnRemove(Projectile& projectile) {
    // A later projectile could get the same address and would inherit a stale timer or pop.
    m_lifetimes.erase(&projectile);
    m_pops.erase(&projectile);
}

}  // namespace game
