#pragma once
// A collectable's sensor: a static circle only the hero touches.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxPickable : public BodyDesc {
public:
    explicit PhxPickable(float radius);  // metres
};

}  // namespace game
