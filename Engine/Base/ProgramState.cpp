#include "Engine/Base/ProgramState.h"

#include <map>
#include <utility>

namespace engine {
namespace {

struct Reset {
    StateScope scope;
    std::function<void()> run;
};

// Filled while statics are initialised, from any file: built on first use, never destroyed (a
// registration may come from a static initialised before this one, and none is needed at exit).
std::map<std::string, Reset>& Resets() {
    static auto* resets = new std::map<std::string, Reset>();
    return *resets;
}

void Run(bool launchOnly) {
    for (const auto& [name, reset] : Resets())
        if (!launchOnly || reset.scope == StateScope::kLaunch) reset.run();
}

}  // namespace

namespace ProgramState {

bool AddReset(const std::string& name, StateScope scope, std::function<void()> reset) {
    Resets()[name] = Reset{scope, std::move(reset)};
    return true;
}

void ResetLaunchState() { Run(true); }

void ResetAll() { Run(false); }

}  // namespace ProgramState
}  // namespace engine
