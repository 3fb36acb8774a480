#include "Game/Hero/CharacterBase.h"

namespace game {

CharacterBase::CharacterBase(const std::string& name, BatchNodeLayer* layer, bool enemy, bool preload)
    : GameObject(layer), m_name(name), m_preload(preload), m_enemy(enemy),
      m_stateMachine(std::make_unique<StateMachine>()) {}

// Destroying the machine destroys every state without any OnExit.
CharacterBase::~CharacterBase() = default;

bool CharacterBase::SetState(CharacterStateId id, const std::shared_ptr<void>& data) {
    return m_stateMachine->ChangeState(id, data);
}

void CharacterBase::QueueState(CharacterStateId id, const std::shared_ptr<void>& data) {
    m_stateMachine->QueueState(id, data);
}

bool CharacterBase::SetEvent(CharacterEvents event) { return m_stateMachine->SetEvent(event); }

}  // namespace game
