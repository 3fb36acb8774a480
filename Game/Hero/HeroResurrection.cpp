/*
 * Holds the hero in the stand loop until StandTime is used up, sending the remaining seconds to
 * the HUD on each update, then changes to the run state. Entry restarts the clock and returns the
 * enemies to idle.
 */
#include "Game/Hero/HeroResurrection.h"

#include <algorithm>

#include "Game/Characters/IEnemyQueries.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"

namespace game {

namespace {

constexpr float StandBlend = 0.2f;  // seconds

const bool registered = HeroStateFactory::Register(CharStateResurrection, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroResurrection>(id, owner);
});

}  // namespace

HeroResurrection::HeroResurrection(CharacterStateId id, Character* owner) : HeroState(id, owner) {}

void HeroResurrection::OnEnter() {
    m_elapsed = 0.0f;
    m_owner->PlayAnimation(AnimStand, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, StandBlend);
    IEnemyQueries::Instance().ResetAllToIdle();
}

void HeroResurrection::Update(float dt) {
    if (m_elapsed >= StandTime) m_owner->SetState(CharStateMove);
    // The countdown shows the time left before this step; 0 hides it on the step that leaves.
    ICharacterWorld::Current().SetHudCountdown(std::max(0.0f, StandTime - m_elapsed));
    // Added last, so the first update shows the full 3.0; with steps of 0.5 s the seventh update
    // finds 3.0 and leaves.
    m_elapsed += dt;
}

}  // namespace game
