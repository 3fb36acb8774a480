#pragma once
// One ragdoll bone: a small dynamic box, heavily damped against spinning.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxBone : public BodyDesc {
public:
    // Half size and centre in metres; density in kg/m².
    PhxBone(const b2Vec2& halfSize, float density, uint16_t category, uint16_t mask, const b2Vec2& centre);
};

}  // namespace game
