#include "Platform/ServiceClients.h"

#include "Engine/Base/ProgramState.h"

namespace platform {
namespace {
// Not owned: whoever installed them takes them back when they go; one that forgets would leave
// the next test pointers to nothing.
const bool kResetRegistered =
    engine::ProgramState::AddReset("platform: clients", engine::StateScope::kProcess, [] { Clients() = ServiceClients(); });
}  // namespace

ServiceClients& Clients() {
    static ServiceClients clients;
    return clients;
}

}  // namespace platform
