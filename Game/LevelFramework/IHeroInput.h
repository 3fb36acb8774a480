#pragma once
// The hero controller as the level drives it: the fixed step, and the touch gestures the swipe tracker
// hands to it.
#include "Engine/Geometry/CCGeometry.h"

namespace game {

// A vertical swipe; the numbers are the ones the touch control has always used.
enum class SwipeDirection : int { None = 0, Up = 3, Down = 4 };

class IHeroInput {
public:
    // A new level starts.
    virtual void Reset() = 0;
    // One fixed level step (seconds).
    virtual void Update(float dt) = 0;
    virtual void OnSwipe(SwipeDirection direction) = 0;
    virtual void OnTap(const engine::CCPoint& point) = 0;
    virtual void OnHoldBegan() = 0;
    virtual void OnHoldEnded() = 0;
    virtual void OnTouchMoved(const engine::CCPoint& point) = 0;  // drags ragdolls

protected:
    ~IHeroInput() = default;
};

}  // namespace game
