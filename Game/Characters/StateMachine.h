#pragma once
// A character's states, keyed by id, one of them current. Changes are immediate (ChangeState) or
// queued for the next Update (QueueState, the last request wins).
#include <array>
#include <memory>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Characters/CharacterEvents.h"
#include "Game/Characters/FSMState.h"

namespace game {

using CharacterFSMState = FSMState<CharacterStateId, CharacterEvents>;

class StateMachine {
public:
    StateMachine() = default;
    // The states go from the highest id down.
    ~StateMachine();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Files the state under its id. A second state under a filed id is destroyed and nothing
    // changes. A newly filed state made current gets no OnEnter and sets no previous state.
    void AddState(std::unique_ptr<CharacterFSMState> state, bool makeCurrent);
    // Room for that many states, for a character that files them all at once.
    void Reserve(size_t count) { m_states.reserve(count); }
    // True when the change was made, or when the current state allows an id that has no state
    // filed (nothing changes then); false when the current state refuses.
    bool ChangeState(CharacterStateId id, const std::shared_ptr<void>& data = nullptr);
    // Recorded for the next Update; always true.
    bool QueueState(CharacterStateId id, const std::shared_ptr<void>& data = nullptr);
    // Applies a queued change, then steps the current state (seconds).
    void Update(float dt);
    // Offers the event to the current state; false without one.
    bool SetEvent(CharacterEvents event);

    CharacterFSMState* GetCurrentState() const { return m_current; }
    CharacterFSMState* GetPreviousState() const { return m_previous; }
    CharacterStateId GetCurrentStateId() const { return m_current ? m_current->GetId() : CharStateInvalid; }
    // 0 (invalid) before the first change.
    CharacterStateId GetPreviousStateId() const { return m_previous ? m_previous->GetId() : CharStateInvalid; }
    CharacterFSMState* GetState(CharacterStateId id) const;
    bool HasPending() const { return m_pending; }

private:
    std::vector<std::unique_ptr<CharacterFSMState>> m_states;  // by id, no two of one id
    // The filed states of the ids below kFastIds by id, for the lookup of every change.
    static constexpr int kFastIds = 32;
    std::array<CharacterFSMState*, kFastIds> m_byId{};  // not owned
    // What every step and every question of the current state reads comes last: a character
    // holds its machine in place, and its own step's fields follow.
    std::shared_ptr<void> m_pendingData;
    CharacterStateId m_pendingId = CharStateInvalid;
    bool m_pending = false;
    CharacterFSMState* m_previous = nullptr;  // not owned
    CharacterFSMState* m_current = nullptr;   // not owned
};

}  // namespace game
