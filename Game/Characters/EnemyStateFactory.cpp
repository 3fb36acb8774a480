/*
 * Keeps one process-wide table of state makers, filled by registration and read by id through
 * references into it.
 */
#include "Game/Characters/EnemyStateFactory.h"

namespace game {

EnemyStateFactory& EnemyStateFactory::Instance() {
    // Built on the first call, so makers registering during static initialisation find it ready
    // whatever order their files run in.
    static EnemyStateFactory factory;
    return factory;
}

bool EnemyStateFactory::Register(CharacterStateId id, Creator creator, const std::vector<std::string>& names,
                                 Predicate predicate) {
    for (const std::string& name : names) m_names[name].push_back(id);
    m_creators[id] = std::move(creator);
    // Without a predicate, one filed earlier for this id stays.
    if (predicate) m_predicates[id] = std::move(predicate);
    return true;
}

const EnemyStateFactory::Creator& EnemyStateFactory::GetCreator(CharacterStateId id) const {
    // Gives a miss something lasting to refer to; calling this empty maker throws
    // std::bad_function_call.
    static const Creator none;
    auto it = m_creators.find(id);
    return it != m_creators.end() ? it->second : none;
}

const std::vector<CharacterStateId>& EnemyStateFactory::EnemyStateIds() {
    static const std::vector<CharacterStateId> ids = {CharStateBattleIdle, CharStateMove,   CharStateFall,
                                                      CharStateBlock,      CharStateAttack, CharStateHit,
                                                      CharStateDeath,      CharStateRagdoll, CharStateStandingUp};
    return ids;
}

}  // namespace game
