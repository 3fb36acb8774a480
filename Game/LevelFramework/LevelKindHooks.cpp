#include "Game/LevelFramework/LevelKindHooks.h"

#include <map>
#include <vector>

namespace game {
namespace LevelKindHookRegistry {
namespace {

// Ordered by name, so the hooks run in the same order whatever order the statics were made in.
std::map<std::string, LevelKindHooks>& Hooks() {
    static std::map<std::string, LevelKindHooks> hooks;
    return hooks;
}

// The step hooks in the same order, side by side: run every fixed step, they are read from one
// array instead of from the map's scattered nodes.
std::vector<void (*)(float)>& StepHooks() {
    static std::vector<void (*)(float)> steps;
    return steps;
}

}  // namespace

bool Register(const std::string& kind, const LevelKindHooks& hooks) {
    Hooks()[kind] = hooks;
    std::vector<void (*)(float)>& steps = StepHooks();
    steps.clear();
    for (const auto& [name, registered] : Hooks())
        if (registered.atStep != nullptr) steps.push_back(registered.atStep);
    return true;
}

void RunLoad() {
    for (const auto& [kind, hooks] : Hooks())
        if (hooks.atLoad != nullptr) hooks.atLoad();
}

void RunStep(float dt) {
    for (void (*step)(float) : StepHooks()) step(dt);
}

void RunBoosts(float delay) {
    for (const auto& [kind, hooks] : Hooks())
        if (hooks.atBoosts != nullptr) hooks.atBoosts(delay);
}

void RunLeave() {
    for (const auto& [kind, hooks] : Hooks())
        if (hooks.atLeave != nullptr) hooks.atLeave();
}

}  // namespace LevelKindHookRegistry
}  // namespace game
