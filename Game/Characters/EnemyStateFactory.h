#pragma once
// Makers of the states every enemy files, by state id. Each state kind registers its maker from
// its own file during static initialisation; the ragdoll and standing-up states, shared with the
// hero, register here as well. The name and predicate tables exist for the shape every kind
// registry has; no enemy state fills them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Characters/EnemyStateContext.h"
#include "Game/Characters/StateMachine.h"

namespace game {

class EnemyStateFactory {
public:
    // May take the context over (the enemy states do; the shared ones leave it with the caller).
    using Creator = std::function<std::unique_ptr<CharacterFSMState>(std::unique_ptr<EnemyStateContext>& context)>;
    using Predicate = std::function<bool()>;

    static EnemyStateFactory& Instance();

    // Files the maker under the id (a later one replaces it); always true, so a static can hold it.
    bool Register(CharacterStateId id, Creator creator, const std::vector<std::string>& names = {},
                  Predicate predicate = nullptr);
    // The id's maker; an empty one for an id nothing registered.
    const Creator& GetCreator(CharacterStateId id) const;
    bool IsRegistered(CharacterStateId id) const { return m_creators.count(id) != 0; }
    // The ids every enemy files, in the order it files them (battle idle first, the current one).
    static const std::vector<CharacterStateId>& EnemyStateIds();

private:
    std::map<CharacterStateId, Creator> m_creators;
    std::map<CharacterStateId, Predicate> m_predicates;
    std::map<std::string, std::vector<CharacterStateId>> m_names;
    std::map<CharacterStateId, bool> m_enabled;
};

}  // namespace game
