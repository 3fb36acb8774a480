#pragma once
// The state every killing blow asks for (state 2). The hero has no death animation, so on entry
// he goes straight on into the ragdoll (state 13) with the data of the blow; a character that has
// one plays it here and stops moving forward while he keeps falling.
#include "Game/Characters/CharacterState.h"

namespace game {

class HeroDeath : public HeroState {
public:
    using HeroState::HeroState;

    void OnEnter() override;
    void Update(float dt) override;
};

}  // namespace game
