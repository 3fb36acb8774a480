#pragma once
// The moving saw (kind 12, "movingsaw"): a saw that swings along a sine from its placed position to
// two thirds of the object's width to the right and back, once every 2 s, dragging its arm along.
#include "Game/Traps/Saw.h"

namespace game {

class MovingSaw : public Saw {
public:
    static constexpr int kKind = KindMovingSaw;
    static constexpr float kPhaseEnd = 3.0f;

    using Saw::Saw;
    static bool Register();

    bool init() override;
    void Update(float dt) override;

    float GetSwingAmplitude() const { return m_swingAmplitude; }  // design points
    float GetSwingPhase() const { return m_swingPhase; }
    float GetSwingDirection() const { return m_swingDirection; }

private:
    float m_swingAmplitude = 0.0f;
    float m_swingPhase = 0.0f;  // 0 to 3; 0 and 2 at the placed x, 1 and 3 farthest right
    float m_swingDirection = 1.0f;
};

}  // namespace game
