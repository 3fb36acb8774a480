#pragma once
// Builds the hero's states, each with its complete set of allowed next states. Each state kind
// registers its maker from its own file; ids without a hero state (0, 4, 12, above 16) give nothing.
#include <functional>
#include <memory>
#include <vector>

#include "Game/Characters/StateMachine.h"

namespace game {

class Character;

class HeroStateFactory {
public:
    using Creator = std::function<std::unique_ptr<CharacterFSMState>(CharacterStateId id, Character* owner)>;

    // The state of the id with its transition set, or null.
    static std::unique_ptr<CharacterFSMState> Create(CharacterStateId id, Character* owner);
    // The hero's allowed next states from the id (empty for ids without a hero state).
    static const std::vector<CharacterStateId>& AllowedTransitions(CharacterStateId id);
    // Inserts the id's allowed next states into the state's set.
    static void FillTransitions(CharacterFSMState& state);
    // The ids the hero files, in the order the hero adds them (the start state last).
    static const std::vector<CharacterStateId>& HeroStateIds();

    // Registration from each state's own file; returns true so it can initialise a static.
    static bool Register(CharacterStateId id, Creator creator);
    static bool IsRegistered(CharacterStateId id);
};

}  // namespace game
