#pragma once
// State 7 (fall): the hero is in the air going down (after a jump, an edge, a hit, a slide, a block
// or standing up). Keeps his run speed, lets him strike and block in the air, allows the one air
// jump (which the jump state carries out), and lands him hard or softly by the height fallen.
#include "Game/Hero/HeroAirborneState.h"

namespace game {

class HeroFall : public HeroAirborneState {
public:
    static constexpr float EntryFallSpeed = -2.0f;  // m/s: a fall never begins upward
    static constexpr float HardLandingTiles = 2.0f;  // tile heights fallen beyond which the landing is hard

    HeroFall(CharacterStateId id, Character* owner);

    void Update(float dt) override;
    void OnEnter() override;
    void OnExit() override;
    bool SetEvent(CharacterEvents event) override;
    bool CanChangeTo(CharacterStateId id) override;

    // End callback of both landing animations.
    void OnLandAnimationEnd(void* sender, FTCAnimationEventArgs& args);

private:
    void Land();
    void StartAirAttack();

    float m_startHeight = 0.0f;  // metres, the body's y when the fall began
};

}  // namespace game
