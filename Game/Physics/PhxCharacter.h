#pragma once
// A character's main body: dynamic, upright, damped. Its fixtures are added by the caller.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxCharacter : public BodyDesc {
public:
    explicit PhxCharacter(float gravityScale);
};

}  // namespace game
