#include "Game/LevelFramework/LevelKindHooks.h"

#include <map>

namespace game {
namespace LevelKindHookRegistry {
namespace {

// Ordered by name, so the hooks run in the same order whatever order the statics were made in.
std::map<std::string, LevelKindHooks>& Hooks() {
    static std::map<std::string, LevelKindHooks> hooks;
    return hooks;
}

}  // namespace

bool Register(const std::string& kind, const LevelKindHooks& hooks) {
    Hooks()[kind] = hooks;
    return true;
}

void RunLoad() {
    for (const auto& [kind, hooks] : Hooks())
        if (hooks.atLoad != nullptr) hooks.atLoad();
}

void RunStep(float dt) {
    for (const auto& [kind, hooks] : Hooks())
        if (hooks.atStep != nullptr) hooks.atStep(dt);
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
