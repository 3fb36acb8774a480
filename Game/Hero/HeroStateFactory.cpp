/*
 * Joins two tables keyed by state id: makers, which the state files register during static
 * initialisation, and fixed lists of allowed next states. Create needs an entry in both, calls the
 * maker and then copies the list into the new state. HeroStateIds names the same ids as the
 * transition table, so a new hero state needs a place there, a row in the table and a
 * registration.
 */
#include "Game/Hero/HeroStateFactory.h"

#include <map>

namespace game {

namespace {

// A function-local static is built on its first use. Register runs from static initialisers in
// other files, whose order between files is not fixed, so a map at namespace scope might not exist
// yet when the first maker arrives.
std::map<CharacterStateId, HeroStateFactory::Creator>& Creators() {
    static std::map<CharacterStateId, HeroStateFactory::Creator> creators;
    return creators;
}

using Ids = std::vector<CharacterStateId>;

// The key is the state being left, the list holds where it may go. Block, for one, has no entry
// for the run: the hero reaches it through battle idle or running idle, which both list it. Death
// is no dead end either, as ragdoll and resurrection can follow it.
const std::map<CharacterStateId, Ids>& TransitionTable() {
    // 4 (attack) is allowed from several states though the hero files no state 4: such a change
    // is accepted and changes nothing.
    static const std::map<CharacterStateId, Ids> table = {
        {CharStateMove, {CharStateMove, CharStateDeath, CharStateHit, CharStateJump, CharStateSlide, CharStateFall,
                         CharStateClimb, CharStateBlock, CharStateBattleIdle, CharStateRunningIdle, CharStateRagdoll,
                         CharStateResurrection}},
        {CharStateDeath, {CharStateRagdoll, CharStateResurrection}},
        {CharStateHit, {CharStateMove, CharStateDeath, CharStateFall, CharStateClimb, CharStateBattleIdle,
                        CharStateRunningIdle, CharStateRagdoll, CharStateResurrection}},
        {CharStateJump, {CharStateMove, CharStateDeath, CharStateHit, CharStateAttack, CharStateSlide, CharStateFall,
                         CharStateClimb, CharStateBlock, CharStateBattleIdle, CharStateRunningIdle, CharStateRagdoll,
                         CharStateResurrection}},
        {CharStateSlide, {CharStateMove, CharStateDeath, CharStateHit, CharStateAttack, CharStateJump, CharStateFall,
                          CharStateBlock, CharStateRunningIdle, CharStateRagdoll, CharStateResurrection}},
        {CharStateFall, {CharStateMove, CharStateDeath, CharStateHit, CharStateAttack, CharStateJump, CharStateSlide,
                         CharStateClimb, CharStateBlock, CharStateBattleIdle, CharStateRunningIdle, CharStateRagdoll,
                         CharStateResurrection}},
        {CharStateClimb, {CharStateMove, CharStateDeath, CharStateHit, CharStateResurrection}},
        {CharStateBlock, {CharStateDeath, CharStateHit, CharStateFall, CharStateBattleIdle, CharStateRunningIdle,
                          CharStateResurrection}},
        {CharStateBattleIdle, {CharStateMove, CharStateDeath, CharStateHit, CharStateAttack, CharStateJump,
                               CharStateSlide, CharStateClimb, CharStateBlock, CharStateBattleIdle,
                               CharStateResurrection}},
        {CharStateRunningIdle, {CharStateMove, CharStateDeath, CharStateHit, CharStateJump, CharStateSlide,
                                CharStateFall, CharStateBlock, CharStateResurrection}},
        {CharStateRagdoll, {CharStateMove, CharStateDeath, CharStateBattleIdle, CharStateStandingUp,
                            CharStateResurrection}},
        {CharStateStandingUp, {CharStateMove, CharStateDeath, CharStateFall, CharStateBattleIdle,
                               CharStateRunningIdle, CharStateResurrection}},
        {CharStateStartGame, {CharStateMove, CharStateStartGame}},
        {CharStateResurrection, {CharStateMove}},
    };
    return table;
}

}  // namespace

std::unique_ptr<CharacterFSMState> HeroStateFactory::Create(CharacterStateId id, Character* owner) {
    // An id without a row gives null even if a maker is registered for it, so no state is built
    // here without a transition list.
    if (TransitionTable().count(id) == 0) return nullptr;
    auto it = Creators().find(id);
    if (it == Creators().end()) return nullptr;
    std::unique_ptr<CharacterFSMState> state = it->second(id, owner);
    if (state) FillTransitions(*state);
    return state;
}

const std::vector<CharacterStateId>& HeroStateFactory::AllowedTransitions(CharacterStateId id) {
    // Static because a reference to it is returned; an ordinary local would be gone by the time
    // the caller reads it.
    static const Ids none;
    auto it = TransitionTable().find(id);
    return it == TransitionTable().end() ? none : it->second;
}

// Looks the list up by the state's own id, not by the id that was asked for, and only adds to the
// set.
void HeroStateFactory::FillTransitions(CharacterFSMState& state) {
    for (CharacterStateId target : AllowedTransitions(state.GetId())) state.AddTransition(target);
}

const std::vector<CharacterStateId>& HeroStateFactory::HeroStateIds() {
    static const Ids ids = {CharStateMove,       CharStateRunningIdle, CharStateJump,    CharStateSlide,
                            CharStateFall,       CharStateClimb,       CharStateHit,     CharStateDeath,
                            CharStateBattleIdle, CharStateBlock,       CharStateRagdoll, CharStateStandingUp,
                            CharStateResurrection, CharStateStartGame};
    return ids;
}

// A second registration for the same id replaces the first.
bool HeroStateFactory::Register(CharacterStateId id, Creator creator) {
    Creators()[id] = std::move(creator);
    return true;
}

bool HeroStateFactory::IsRegistered(CharacterStateId id) { return Creators().count(id) != 0; }

}  // namespace game
