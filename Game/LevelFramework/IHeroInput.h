#pragma once
// The hero controller's input side as the swipe tracker hands the touch gestures to it.
#include "Engine/Geometry/CCGeometry.h"

namespace game {

// A vertical swipe; the numbers are the ones the touch control has always used.
enum class SwipeDirection : int { None = 0, Up = 3, Down = 4 };

class IHeroInput {
public:
    virtual void OnSwipe(SwipeDirection direction) = 0;
    virtual void OnTap(const engine::CCPoint& point) = 0;
    virtual void OnHoldBegan() = 0;
    virtual void OnHoldEnded() = 0;
    virtual void OnTouchMoved(const engine::CCPoint& point) = 0;  // drags ragdolls

protected:
    ~IHeroInput() = default;
};

}  // namespace game
