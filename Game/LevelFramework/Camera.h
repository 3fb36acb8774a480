#pragma once
// The view's offset into the level (design points; x grows with the distance run). It draws
// nothing; its one behaviour of its own is a short vertical shake started by sources near the
// visible part of the level.
#include "Engine/engine.h"

namespace game {

class Camera : public engine::CCNode {
public:
    static Camera* create();
    ~Camera() override;

    // Starts (or restarts) a shake when the source lies from the camera's x to 500 scaled points
    // right of it. Seconds and points.
    void Shake(float duration, const engine::CCPoint& source, float amplitude);
    // One shake step, once per fixed level step.
    void UpdateShake(float dt);

    bool IsShaking() const { return m_shaking; }

private:
    Camera() = default;

    bool m_shaking = false;
    float m_duration = 0.f;    // seconds
    float m_elapsed = 0.f;     // seconds
    float m_lastOffset = 0.f;  // points the last step took off y
    float m_amplitude = 0.f;   // points
};

}  // namespace game
