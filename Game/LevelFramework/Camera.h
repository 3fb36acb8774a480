#pragma once
// The view's offset into the level (design points; x grows with the distance run). It draws
// nothing; its one behaviour of its own is a short vertical shake started by sources near the
// visible part of the level. Beside it, CameraFollow: how the camera follows the hero.
#include <array>
#include <cstddef>

#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"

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

// Moves a camera node after the hero each fixed step: x after the mean of the last 20 targets,
// y faster when he falls, a slow look up or down while he stands in a look-out zone, and pans
// to a point over a given time (level triggers).
class CameraFollow {
public:
    static constexpr size_t HistorySize = 20;

    // History, pan and look-out restart.
    void Clear();
    // duration > 0 pans there (seconds); otherwise the camera jumps there (camera position).
    void MoveTo(engine::CCNode* camera, float duration, const engine::CCPoint& point);
    // One step (seconds) after the hero's focus point and camera anchor (design points) in his
    // current state; lookDirection 0, or the look-out zone's trigger kind (3 up first, 4 down first).
    void Follow(engine::CCNode* camera, const engine::CCPoint& focus, const engine::CCPoint& anchor,
                CharacterStateId state, int lookDirection, float dt);

private:
    void UpdateLookOffset(int direction, float dt, engine::CCPoint& target);
    void UpdatePan(float dt, engine::CCPoint& position);

    // The last targets' x, oldest first from m_historyStart: a ring, since one comes and one goes
    // every step.
    std::array<float, HistorySize> m_history{};
    size_t m_historyStart = 0;
    size_t m_historyCount = 0;
    float m_panDuration = 0.0f;
    float m_panElapsed = 0.0f;
    engine::CCPoint m_panTarget{0.0f, 0.0f};
    engine::CCPoint m_panStart{0.0f, 0.0f};
    bool m_lookActive = false;
    float m_lookTimer = 0.0f;
    float m_lookSign = 0.0f;
};

}  // namespace game
