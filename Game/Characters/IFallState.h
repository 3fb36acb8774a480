#pragma once

namespace game {

// Carried by the hero's airborne states; a hero in any other state counts as on the ground.
class IFallState {
public:
    // True once the airborne state has touched ground.
    virtual bool IsOnGround() = 0;

protected:
    ~IFallState() = default;
};

}  // namespace game
