#pragma once
// State 11 (running idle): the hero brakes to a standstill (a held touch, the end-of-level totem, a
// hit that ended while standing) and raises his guard as soon as a threat lies ahead.
#include "Game/Characters/CharacterState.h"

namespace game {

struct FTCAnimationEventArgs;

class HeroStand : public HeroState {
public:
    static constexpr float Braking = 30.0f;  // m/s²
    static constexpr float FallDrop = 0.2f;  // metres below the entry height that mean falling

    HeroStand(CharacterStateId id, Character* owner);

    // Entry data: an optional GenericData<bool>; false means the stop does not count as a block.
    void OnEnter() override;
    void Update(float dt) override;

    // The speed has come down to 0 (the end-of-level totem waits for it).
    bool IsStopped() const { return m_stopped; }
    float GetSpeed() const { return m_speed; }

    // End callback of the run-end animation: the stand loop follows.
    void OnRunEndAnimationEnd(void* sender, FTCAnimationEventArgs& args);

private:
    float m_entryHeight = 0.0f;  // metres
    float m_speed = 0.0f;        // m/s
    bool m_stopped = false;
};

}  // namespace game
