#pragma once
// State 3 (hit): the way by which a knock-down blow throws the hero into the ragdoll. Entered with
// the blow's AttackData; on entry it tells the state it replaced and passes the hero on to the
// ragdoll with the same blow, so the ragdoll sees hit as the state before it.
#include "Game/Hero/CharacterState.h"

namespace game {

class HeroHit : public HeroState {
public:
    HeroHit(CharacterStateId id, Character* owner);

    void OnEnter() override;
};

}  // namespace game
