#pragma once
// A stone thrown in an arc with spin (the troll's throws): a circle that touches only the hero and
// flies through the ground. The throw is mirrored about the vertical for a shooter facing left.
#include "Game/LevelFramework/ProjectileDef.h"

namespace game {

class StoneProjectile : public ProjectileDef {
public:
    // Angle in degrees; speed m/s; spin rad/s; the body's radius is the sprite's width × sizeFactor.
    StoneProjectile(std::string spriteName, std::string boneName, float sizeFactor, float launchAngleDegrees,
                    float speed, float spin, float gravityScale);

    std::unique_ptr<Projectile> Launch(CharacterBase* shooter, IContactListener* owner) override;
    void Update(float dt, Projectile& projectile) override;

protected:
    // The direction of the throw for a facing sign (radians).
    float DirectionFor(float facing) const;
    float m_sizeFactor;
    float m_launchAngle;  // radians
    float m_speed;        // m/s
    float m_spin;         // rad/s
    float m_gravityScale;
};

}  // namespace game
