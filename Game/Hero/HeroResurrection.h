#pragma once
// State 16 (resurrection): after a paid revive the hero stands for three seconds while the HUD
// counts down and the enemies calm down, then the run goes on.
#include "Game/Characters/CharacterState.h"

namespace game {

class HeroResurrection : public HeroState {
public:
    static constexpr float StandTime = 3.0f;  // seconds

    HeroResurrection(CharacterStateId id, Character* owner);

    void OnEnter() override;
    void Update(float dt) override;

    float GetElapsed() const { return m_elapsed; }

private:
    float m_elapsed = 0.0f;  // seconds since entry
};

}  // namespace game
