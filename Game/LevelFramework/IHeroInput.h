#pragma once
// The hero controller's input side as the game controller forwards the touch gestures to it.
#include "Engine/Geometry/CCGeometry.h"

namespace game {

class IHeroInput {
public:
    virtual void OnSwipe(int direction) = 0;  // 3 up, 4 down
    virtual void OnTap(const engine::CCPoint& point) = 0;
    virtual void OnHoldBegan() = 0;
    virtual void OnHoldEnded() = 0;
    virtual void OnTouchMoved(const engine::CCPoint& point) = 0;  // drags ragdolls

protected:
    ~IHeroInput() = default;
};

}  // namespace game
