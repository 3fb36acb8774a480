#pragma once
// What the maker of an enemy state receives: the enemy and the behaviours the state shall run, in
// order. The context owns the behaviours until a state takes it over.
#include <memory>
#include <utility>
#include <vector>

#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class CharacterBase;

struct EnemyStateContext {
    using Behaviours = std::vector<std::unique_ptr<EnemyBehaviour>>;

    EnemyStateContext(CharacterBase* owner, Behaviours behaviours) : owner(owner), behaviours(std::move(behaviours)) {}

    CharacterBase* owner;  // the enemy whose state is built; not owned
    Behaviours behaviours;
};

}  // namespace game
