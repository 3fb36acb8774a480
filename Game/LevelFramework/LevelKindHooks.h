#pragma once
// Work a kind does for every level, apart from its objects: state the kind keeps for the whole
// program (a power-up's timer, a pool of parts) that each level resets, steps or lets go. A kind
// registers its hooks from its own source file; the level runs them all, in the order of the
// kinds' names, and names no kind.
#include <string>

namespace game {

struct LevelKindHooks {
    void (*atLoad)() = nullptr;          // the level loads: back to the start
    void (*atStep)(float dt) = nullptr;  // each fixed step of the level
    // A run that spends start boosts (an adventure level's) starts: the kind spends its start
    // boost, if owned, to work `delay` s later.
    void (*atBoosts)(float delay) = nullptr;
    void (*atLeave)() = nullptr;  // the level is left, its objects gone
};

namespace LevelKindHookRegistry {

// Stores (or replaces) the kind's hooks. Always true, for a registration made while statics are
// initialised.
bool Register(const std::string& kind, const LevelKindHooks& hooks);
void RunLoad();
void RunStep(float dt);
void RunBoosts(float delay);
void RunLeave();

}  // namespace LevelKindHookRegistry
}  // namespace game
