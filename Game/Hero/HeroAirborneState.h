#pragma once
// What the hero's two airborne states (jump and fall) share: the horizontal speed held through the
// flight, the ground probe, the landing flags, the block pose in the air, the fight on landing and
// the jump and landing sounds.
#include <box2d/box2d.h>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Characters/CharacterState.h"
#include "Game/Characters/IBlockingState.h"
#include "Game/Characters/IFallState.h"

namespace game {

class HeroAirborneState : public HeroState, public IFallState, public IBlockingState {
public:
    using HeroState::HeroState;

    // Landed in this visit (the landing animation may still play).
    bool IsOnGround() override { return m_landed; }
    // The block pose is held in the air.
    bool IsBlocking() override { return m_blocking; }

protected:
    // Loop flags (2 | 8) keep a running variant of the id; the others only keep it.
    FTCAnimationHandle* PlayLooped(CharacterAnimationId animation);
    FTCAnimationHandle* PlayOnce(CharacterAnimationId animation);
    b2Body* Body() const;
    // Vertical velocity of the hero's body (m/s); 0 without a body.
    float VerticalSpeed() const;
    void SetVelocity(float vx, float vy);
    // Every step: the horizontal velocity is held at m_speedX, gravity alone moves the hero up and down.
    void ApplyHorizontalSpeed();
    // After landing, an enemy ahead in range that may be fought from the air starts the fight.
    void FightOnLanding();
    void SetGroundProbe(bool on);
    // The current state is still this one (callbacks of animations may arrive late).
    bool IsCurrent() const;
    static void PlayJumpSound();
    static void PlayLandingSound();

    float m_speedX = 0.0f;  // m/s
    bool m_airAttack = false;
    bool m_landPending = false;
    bool m_landed = false;
    bool m_blocking = false;
};

}  // namespace game
