#pragma once
// A layer the player drags around in two dimensions. After a flick it drifts on with inertia;
// dragged beyond its bounds it follows the finger weakly and springs back when released. It can
// also glide to a position with a sine ease-out. Its own position is what moves, within
// 0 ... bounds on each axis.
#include "Engine/engine.h"

namespace game {

class TouchMoveNode : public engine::CCLayer {
public:
    static TouchMoveNode* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) override;

    // Glides from the current position; ignored while a glide runs. `duration` must be above 0.
    void MoveTo(const engine::CCPoint& target, float duration);
    // Ends dragging and inertia and forgets the tracked finger; a glide goes on.
    void Stop();

    // Set directly by the owner.
    bool enabled = true;
    engine::CCSize bounds;  // upper limits of x and y; the lower limits are 0

    const engine::CCPoint& GetVelocity() const { return m_velocity; }
    bool IsDragging() const { return m_dragging; }
    bool HasInertia() const { return m_inertia; }
    bool IsGliding() const { return m_gliding; }

private:
    // The weak pull beyond the limits, applied to the velocity against the current position.
    void ApplyResistance();

    engine::CCPoint m_touchStart;
    engine::CCPoint m_lastTouch;
    engine::CCPoint m_velocity;  // points per 1/60 s
    float m_touchTime = 0.f;
    bool m_dragging = false;
    bool m_inertia = false;
    bool m_gliding = false;
    int m_trackedId = 0;  // 0: none (the engine numbers fingers from 0, so finger 0 is re-taken)
    engine::CCPoint m_glideTarget;
    engine::CCPoint m_glideOrigin;
    float m_glideDuration = 0.f;
    float m_glideTime = 0.f;
};

}  // namespace game
