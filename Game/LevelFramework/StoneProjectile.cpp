/*
 * Throws a circle whose direction, velocity and spin are all mirrored by the shooter's facing,
 * after which the sprite simply follows the body.
 */
#include "Game/LevelFramework/StoneProjectile.h"

#include <cmath>

#include "Game/Physics/PhxProjectile.h"

namespace game {

StoneProjectile::StoneProjectile(std::string spriteName, std::string boneName, float sizeFactor,
                                 float launchAngleDegrees, float speed, float spin, float gravityScale)
    : ProjectileDef(std::move(spriteName), std::move(boneName)),
      m_sizeFactor(sizeFactor),
      m_launchAngle(launchAngleDegrees * static_cast<float>(M_PI) / 180.0f),
      m_speed(speed),
      m_spin(spin),
      m_gravityScale(gravityScale) {}

float StoneProjectile::DirectionFor(float facing) const {
    // Taking the angle from π flips the horizontal part and keeps the vertical: 30 degrees becomes
    // 150, so at 10 m/s (8.66, 5) turns into (-8.66, 5).
    return facing > 0.0f ? m_launchAngle : static_cast<float>(M_PI) - m_launchAngle;
}

std::unique_ptr<Projectile> StoneProjectile::Launch(CharacterBase* shooter, IContactListener* owner) {
    const LaunchStart start = BeginLaunch(shooter);
    const float alpha = DirectionFor(start.facing);
    // Only the sprite's width sets the radius; its height plays no part.
    PhxProjectile body(start.size.x * m_sizeFactor, b2Vec2(0.0f, 0.0f), m_gravityScale, false);
    const b2Vec2 velocity(m_speed * std::cos(alpha), m_speed * std::sin(alpha));
    return FinishLaunch(start, body, owner, alpha, velocity, start.facing * m_spin, 0);
}

void StoneProjectile::Update(float, Projectile& projectile) { FollowBody(projectile); }

}  // namespace game
