#pragma once
// A small dynamic probe body (ground probes, ragdoll trigger probes). Despite the name its fixture
// is solid: its contacts are reported like any other.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxSensor : public BodyDesc {
public:
    // A box at the body origin (metres).
    PhxSensor(const b2Vec2& halfSize, uint16_t category, uint16_t mask, float gravityScale);
    PhxSensor(float halfWidth, float halfHeight, uint16_t category, uint16_t mask, float gravityScale);
    // A box at `centre`, turned by `angle` (radians).
    PhxSensor(const b2Vec2& halfSize, const b2Vec2& centre, float angle, uint16_t category, uint16_t mask,
              float gravityScale);

private:
    void Setup(uint16_t category, uint16_t mask, float gravityScale);
};

}  // namespace game
