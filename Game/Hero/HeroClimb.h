#pragma once
// The hero vaults or clambers onto an obstacle at a climb trigger (state 8). The height of the
// trigger's top corner above the hero picks one of four climb classes and its animation; the body
// travels from where it stood to that corner in step with the animation, and the run takes up
// again when the animation ends. Near the top of the climb a jump may cut it short.
#include <box2d/box2d.h>

#include "Game/Characters/CharacterState.h"

namespace game {

struct FTCAnimationEventArgs;

class HeroClimb : public HeroState {
public:
    static constexpr float PushDecay = 180.0f;  // metres per second, per second
    static constexpr float SnapProgress = 0.7f; // from here on the body sits on the target

    // A height (in tiles) to its climb class, 2 to 5; a boundary value belongs to the lower class.
    static int ClassOfHeight(float tiles);

    using HeroState::HeroState;

    void OnEnter() override;
    void Update(float dt) override;
    bool CanChangeTo(CharacterStateId target) override;

    int GetClimbClass() const { return m_climbClass; }
    bool IsJumpAllowed() const { return m_jumpAllowed; }
    float GetProgress() const { return m_progress; }
    const b2Vec2& GetTarget() const { return m_target; }
    const b2Vec2& GetStart() const { return m_start; }
    const b2Vec2& GetPush() const { return m_push; }

private:
    // Animation callbacks: every frame of the climb, and its end.
    void OnClimbFrame(void* sender, FTCAnimationEventArgs& args);
    void OnClimbEnd(void* sender, FTCAnimationEventArgs& args);
    // The climb cannot or need not happen: run on and let the trigger placer drop the request.
    void PassOn();

    b2Vec2 m_push{0.0f, 0.0f};    // metres per second; y stays 0
    b2Vec2 m_target{0.0f, 0.0f};  // metres, the trigger's upper corner
    b2Vec2 m_start{0.0f, 0.0f};   // metres, the body at the start of the climb
    bool m_lowClimbToggle = false;  // flips on every entry
    int m_climbClass = 0;
    int m_endRunFrame = 0;  // the run frame to take up after the climb
    bool m_jumpAllowed = false;
    float m_progress = 0.0f;  // frame index shown / the animation's frame count
};

}  // namespace game
