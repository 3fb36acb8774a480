#include "Game/Characters/StateMachine.h"

#include <algorithm>

namespace game {

namespace {

using States = std::vector<std::unique_ptr<CharacterFSMState>>;

States::const_iterator Find(const States& states, CharacterStateId id) {
    return std::lower_bound(states.begin(), states.end(), id,
                            [](const std::unique_ptr<CharacterFSMState>& state, CharacterStateId key) {
                                return state->GetId() < key;
                            });
}

}  // namespace

StateMachine::~StateMachine() {
    // From the highest id down: a state on its way out may still look up those below it.
    while (!m_states.empty()) m_states.pop_back();
}

void StateMachine::AddState(std::unique_ptr<CharacterFSMState> state, bool makeCurrent) {
    if (!state) return;
    const CharacterStateId id = state->GetId();
    auto at = Find(m_states, id);
    if (at != m_states.end() && (*at)->GetId() == id) return;  // the rejected state is destroyed on leaving
    CharacterFSMState* filed = m_states.insert(at, std::move(state))->get();
    if (id >= 0 && id < kFastIds) m_byId[static_cast<size_t>(id)] = filed;
    if (makeCurrent) m_current = filed;
}

bool StateMachine::ChangeState(CharacterStateId id, const std::shared_ptr<void>& data) {
    // Nothing can judge a change before a state is current; the characters always make one
    // current while they are built, so this only guards misuse.
    if (!m_current) return false;
    if (!m_current->CanChangeTo(id)) return false;
    CharacterFSMState* next = GetState(id);
    if (!next) return true;
    m_current->OnExit();
    m_previous = m_current;
    m_current = next;
    next->SetData(data);
    next->OnEnter();  // may change the state again, nested
    return true;
}

bool StateMachine::QueueState(CharacterStateId id, const std::shared_ptr<void>& data) {
    m_pendingId = id;
    m_pendingData = data;
    m_pending = true;
    return true;
}

void StateMachine::Update(float dt) {
    if (m_pending) {
        const CharacterStateId id = m_pendingId;
        const std::shared_ptr<void> data = m_pendingData;
        ChangeState(id, data);
        // Cleared after the change: a request queued by the OnExit or OnEnter it ran is dropped.
        m_pending = false;
        m_pendingData.reset();
    }
    if (m_current) m_current->Update(dt);
}

bool StateMachine::SetEvent(CharacterEvents event) { return m_current && m_current->SetEvent(event); }

CharacterFSMState* StateMachine::GetState(CharacterStateId id) const {
    if (id >= 0 && id < kFastIds) return m_byId[static_cast<size_t>(id)];
    auto it = Find(m_states, id);
    return it != m_states.end() && (*it)->GetId() == id ? it->get() : nullptr;
}

}  // namespace game
