#pragma once
// A long straight shot (spears, arrows, stings): a box that touches only the hero, drawn a quarter
// turn against its body. A shooter facing left reflects the direction through the origin.
#include "Game/LevelFramework/ProjectileDef.h"

namespace game {

class SpearProjectile : public ProjectileDef {
public:
    // The box's half-extents are the sprite's size × boxScale, centred at boxCentre (metres) in the
    // body; angle in degrees; speed m/s.
    SpearProjectile(std::string spriteName, std::string boneName, const engine::CCPoint& boxScale,
                    const engine::CCPoint& boxCentre, float launchAngleDegrees, float speed, float gravityScale);

    std::unique_ptr<Projectile> Launch(CharacterBase* shooter, IContactListener* owner) override;
    void Update(float dt, Projectile& projectile) override;

    // ±π/2 by the facing of the latest launch: one value for every spear of the definition.
    float GetBaseAngle() const { return m_baseAngle; }

private:
    engine::CCPoint m_boxScale;
    engine::CCPoint m_boxCentre;  // metres
    float m_launchAngle;          // degrees
    float m_speed;                // m/s
    float m_gravityScale;
    float m_baseAngle = 0.0f;     // radians
};

}  // namespace game
