/*
 * Launches bombs and ends them by time. One object can serve several bombs, so the time each has
 * run is kept in m_timers under the bomb's address: Launch adds the entry, Update advances it and
 * OnRemove drops it. OnRemove must run before a bomb is destroyed, or Update would write the hit
 * flag through a dangling pointer.
 */
#include "Game/LevelFramework/BombProjectile.h"

#include <cmath>

#include "Game/Physics/PhxProjectile.h"

namespace game {

BombProjectile::BombProjectile(std::string spriteName, std::string boneName, float sizeFactor,
                               float launchAngleDegrees, float speed, float spin, float gravityScale, float timeout)
    : StoneProjectile(std::move(spriteName), std::move(boneName), sizeFactor, launchAngleDegrees, speed, spin,
                      gravityScale),
      m_timeout(timeout) {}

std::unique_ptr<Projectile> BombProjectile::Launch(CharacterBase* shooter, IContactListener* owner) {
    const LaunchStart start = BeginLaunch(shooter);
    const float alpha = DirectionFor(start.facing);
    PhxProjectile body(start.size.x * m_sizeFactor, b2Vec2(0.0f, 0.0f), m_gravityScale, true);
    // It lands and comes to rest instead of bouncing away.
    body.CurrentFixture().friction = 10.0f;
    // Box2D by default uses the larger restitution of two touching fixtures, so this low value
    // holds only on ground that is no bouncier.
    body.CurrentFixture().restitution = 0.15f;
    body.BodyDef().linearDamping = 0.0f;
    body.BodyDef().angularDamping = 5.0f;
    const b2Vec2 velocity(m_speed * std::cos(alpha), m_speed * std::sin(alpha));
    std::unique_ptr<Projectile> bomb = FinishLaunch(start, body, owner, alpha, velocity, start.facing * m_spin, 0);
    if (m_timeout > 0.0f) m_timers[bomb.get()] = 0.0f;
    return bomb;
}

void BombProjectile::Update(float dt, Projectile& projectile) {
    FollowBody(projectile);
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        it->second += dt;
        // Every entry is checked, so this call may end a bomb other than the one passed in. Taking
        // the iterator that erase returns keeps the loop valid.
        if (it->second > m_timeout) {
            it->first->hit = true;
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

void BombProjectile::OnRemove(Projectile& projectile) { m_timers.erase(&projectile); }

}  // namespace game
