#pragma once
// State 3 (hit). Entered with the blow's AttackData (or nothing, when a level trigger asks for it).
// On entry it tells the state it replaced. A knock-down passes the hero on to the ragdoll with the
// same blow, so the ragdoll sees hit as the state before it. Any other entry plays a flinch chosen
// by where the hero was, holds his speed meanwhile, and then returns him there (or to his death
// when the run has no health left).
#include <box2d/box2d.h>

#include "Game/Characters/CharacterState.h"

namespace game {

struct FTCAnimationEventArgs;

class HeroHit : public HeroState {
public:
    HeroHit(CharacterStateId id, Character* owner);

    void OnEnter() override;
    void Update(float dt) override;

    // End callback of the flinch.
    void OnHitAnimationEnd(void* sender, FTCAnimationEventArgs& args);

    // The state the flinch returns to.
    CharacterStateId GetReturnState() const { return m_returnState; }

private:
    void Return();

    bool m_flinching = false;  // this entry plays a flinch (no knock-down)
    b2Vec2 m_heldVelocity{0.0f, 0.0f};  // m/s, held on the body through the flinch
    CharacterStateId m_returnState = CharStateMove;
};

}  // namespace game
