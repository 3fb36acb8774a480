#pragma once
// A figure's stack of saved playback states: what plays is put aside, something else is shown,
// and the saved playback comes back where it was.
#include <vector>

namespace game {

class FTCCharacter;
struct FTCAnimationState;

class FTCSavedStates {
public:
    // Out of line, with the destructor: the states are whole only where the figure is.
    explicit FTCSavedStates(FTCCharacter& figure);
    ~FTCSavedStates();
    FTCSavedStates(const FTCSavedStates&) = delete;
    FTCSavedStates& operator=(const FTCSavedStates&) = delete;

    // Saves the playback and leaves the figure with nothing playing.
    void Push();
    // Brings back the last saved playback, showing its frame and unpaused; nothing when none is saved.
    void Pop();
    bool IsEmpty() const { return m_states.empty(); }

private:
    FTCCharacter& m_figure;
    std::vector<FTCAnimationState> m_states;
};

}  // namespace game
