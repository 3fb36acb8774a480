#pragma once
// The rotating saw (kind 8, "rotatingsaw"): a saw that circles a pivot at the end of a turning arm of
// two construction pieces, clockwise unless "ccw" (or a coin toss with "randomrotation"), faster
// with the trap level; while armed it keeps the shared idle loop of the turning traps playing.
#include "Game/Traps/Saw.h"

namespace game {

class FTCCharacter;

class RotatingSaw : public Saw {
public:
    static constexpr int kKind = KindRotatingSaw;
    static constexpr double kArmLength = 83.0;  // design points from the pivot to the blade

    using Saw::Saw;
    ~RotatingSaw() override;
    static bool Register();

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    void OnRemove() override;
    void SetArmed(bool armed) override;

    double GetAngle() const { return m_angle; }  // radians, 0 straight above the pivot, clockwise
    bool IsCounterClockwise() const { return m_counterClockwise; }
    float GetOrbitSpeed() const { return m_orbitSpeed; }
    FTCCharacter* GetStartPiece() const { return m_startPiece; }

private:
    double m_armLength = 0.0;
    double m_angle = 0.0;
    bool m_counterClockwise = false;
    float m_orbitSpeed = 0.0f;           // radians per second
    FTCCharacter* m_startPiece = nullptr;  // in the segment's layer; one reference
    FTCCharacter* m_endPiece = nullptr;    // a child of the start piece
};

}  // namespace game
