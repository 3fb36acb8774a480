#pragma once
// A state that knows the character whose machine holds it (not owned).
#include "Game/Characters/StateMachine.h"

namespace game {

template <typename T>
class CharacterState : public CharacterFSMState {
public:
    CharacterState(CharacterStateId id, T* owner) : CharacterFSMState(id), m_owner(owner) {}
    T* GetOwner() const { return m_owner; }

protected:
    T* m_owner;
};

class Character;
class CharacterBase;

// The base of the hero's own states.
class HeroState : public CharacterState<Character> {
public:
    using CharacterState<Character>::CharacterState;
};

// The base of the states that serve the hero and the enemies alike (ragdoll, standing up).
class UniversalState : public CharacterState<CharacterBase> {
public:
    using CharacterState<CharacterBase>::CharacterState;
};

}  // namespace game
