/*
 * Fires a box along a straight launch direction, then keeps its sprite a quarter turn off the
 * body's angle. Launch stores that offset in the definition, and Update reads it back each step.
 */
#include "Game/LevelFramework/SpearProjectile.h"

#include <cmath>

#include "Game/Physics/PhxProjectile.h"

namespace game {
namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kWobble = 0.1f;  // rad/s

}  // namespace

SpearProjectile::SpearProjectile(std::string spriteName, std::string boneName, const engine::CCPoint& boxScale,
                                 const engine::CCPoint& boxCentre, float launchAngleDegrees, float speed,
                                 float gravityScale)
    : ProjectileDef(std::move(spriteName), std::move(boneName)),
      m_boxScale(boxScale),
      m_boxCentre(boxCentre),
      m_launchAngle(launchAngleDegrees),
      m_speed(speed),
      m_gravityScale(gravityScale) {}

std::unique_ptr<Projectile> SpearProjectile::Launch(CharacterBase* shooter, IContactListener* owner) {
    const LaunchStart start = BeginLaunch(shooter);
    const float theta = m_launchAngle * static_cast<float>(M_PI) / 180.0f;
    // Both components change sign with the facing: at 30 degrees and 10 m/s the velocity is (8.66,
    // 5) to the right and (-8.66, -5) to the left.
    const b2Vec2 direction(start.facing * std::cos(theta), start.facing * std::sin(theta));
    m_baseAngle = start.facing * kQuarterTurn;
    PhxProjectile body(start.size.x * m_boxScale.x, start.size.y * m_boxScale.y, b2Vec2(m_boxCentre.x, m_boxCentre.y),
                       m_baseAngle, m_gravityScale);
    return FinishLaunch(start, body, owner, theta, b2Vec2(m_speed * direction.x, m_speed * direction.y),
                        start.facing * kWobble, 0);
}

// With the body at angle 0, a base of +π/2 draws the sprite at +90 degrees and -π/2 at -90.
void SpearProjectile::Update(float, Projectile& projectile) { FollowBody(projectile, m_baseAngle); }

}  // namespace game
