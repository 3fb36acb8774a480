#pragma once
// A flying projectile: a dynamic bullet that hits the hero, and the ground when asked.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxProjectile : public BodyDesc {
public:
    // A box (metres, radians).
    PhxProjectile(float halfWidth, float halfHeight, const b2Vec2& centre, float angle, float gravityScale);
    // A circle (metres).
    PhxProjectile(float radius, const b2Vec2& centre, float gravityScale, bool hitsGround);

private:
    void SetupBody(float gravityScale);
};

}  // namespace game
