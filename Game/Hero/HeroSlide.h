#pragma once
// The hero drops onto his low slide body and keeps running under obstacles (state 6). The slide
// lasts 1.1 s, a further swipe down starts the time again, an attack tap raises him into a strike
// that ends the slide, and an enemy in range or a drop under him ends it early.
#include "Game/Characters/CharacterState.h"

namespace game {

class HeroSlide : public HeroState {
public:
    static constexpr float Duration = 1.1f;       // seconds of slide time without an attack request
    static constexpr float FallDrop = 0.2f;       // metres below the entry height
    static constexpr float AttackDelay = 0.1f;    // seconds from an accepted tap to the strike
    static constexpr int StrikeEndRunFrame = 20;  // run frame after the strike

    using HeroState::HeroState;

    void OnEnter() override;
    void Update(float dt) override;
    void OnExit() override;
    bool SetEvent(CharacterEvents event) override;

    float GetSlideTime() const { return m_slideTime; }
    bool IsAttackRequested() const { return m_attackRequested; }
    bool IsAttackRunning() const { return m_attackRunning; }

private:
    void OnStrikeFinished();

    float m_slideTime = 0.0f;    // seconds since the slide began or was extended
    float m_entryHeight = 0.0f;  // metres, the slide body's y at entry
    float m_attackWait = 0.0f;   // seconds since the accepted tap
    bool m_attackRunning = false;
    bool m_attackRequested = false;
};

}  // namespace game
