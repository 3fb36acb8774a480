/*
 * Moves the figure's playback state onto a stack and back rather than copying it, so pops bring
 * states back in the reverse order of the pushes.
 */
#include "Game/Assets/FTCSavedStates.h"

#include "Game/Assets/FTCCharacter.h"

namespace game {

FTCSavedStates::FTCSavedStates(FTCCharacter& figure) : m_figure(figure) {}
FTCSavedStates::~FTCSavedStates() = default;

void FTCSavedStates::Push() {
    FTCAnimationState& state = m_figure.GetState();
    m_states.push_back(std::move(state));
    state = FTCAnimationState{};
}

void FTCSavedStates::Pop() {
    if (m_states.empty()) return;
    FTCAnimationState& state = m_figure.GetState();
    state = std::move(m_states.back());
    m_states.pop_back();
    // A state saved with an empty name has no frame to show.
    if (!state.name.empty()) m_figure.ShowFrame(state.currentFrame, state.name);
    state.paused = false;
}

}  // namespace game
