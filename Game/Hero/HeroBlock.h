#pragma once
// The hero stands behind his raised weapon (state 9). Every blockable hit is blocked while this
// state is current. The guard drops into the stand state after half a second without a threat
// ahead, and a drop under his feet turns the block into a fall.
#include "Game/Characters/CharacterState.h"
#include "Game/Characters/IBlockingState.h"

namespace game {

class HeroBlock : public HeroState, public IBlockingState {
public:
    static constexpr float CalmTimeToLower = 0.5f;  // seconds without a threat ahead
    static constexpr float FallDrop = 0.2f;         // metres below the entry height

    using HeroState::HeroState;

    void OnEnter() override;
    void Update(float dt) override;
    bool IsBlocking() override { return true; }

    float GetCalmTime() const { return m_calmTime; }

private:
    float m_calmTime = 0.0f;     // seconds summed over updates without a threat ahead
    float m_entryHeight = 0.0f;  // metres, the body's y at entry
};

}  // namespace game
