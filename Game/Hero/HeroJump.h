#pragma once
// State 5 (jump): launches the hero upward at his run speed, lets him strike, block, slow down and
// jump once more in the air, hands over to the fall when the rise is over and lands him back into
// the run.
#include "Game/Hero/HeroAirborneState.h"

namespace game {

class HeroJump : public HeroAirborneState {
public:
    static constexpr float JumpSpeed = 26.5f;     // m/s upward, from the ground
    static constexpr float AirJumpSpeed = 20.0f;  // m/s upward, out of a fall or a slow rise

    HeroJump(CharacterStateId id, Character* owner);

    void Update(float dt) override;
    void OnEnter() override;
    void OnExit() override;
    bool SetEvent(CharacterEvents event) override;
    bool CanChangeTo(CharacterStateId id) override;

    // The one extra jump of this airtime has been used.
    bool IsAirJumpUsed() const { return m_airJumpUsed; }
    // A new airtime begins (the fall it leads to did not come from a jump).
    void ClearAirJump() { m_airJumpUsed = false; }
    // Still in the first phase of the jump (upward faster than 12 m/s).
    bool IsRising() const { return m_rising; }

    // End callbacks of the jump-fall and the landing animations.
    void OnFallAnimationEnd(void* sender, FTCAnimationEventArgs& args);
    void OnLandAnimationEnd(void* sender, FTCAnimationEventArgs& args);

private:
    void SwipeUp();
    void Land();
    void PlayLanding();
    void StartAirAttack();

    bool m_rising = false;
    bool m_fallAnimationStarted = false;
    bool m_entering = false;
    bool m_airJumpUsed = false;
    bool m_slowed = false;
};

}  // namespace game
