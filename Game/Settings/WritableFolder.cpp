#include "Game/Settings/WritableFolder.h"

#include "Engine/Base/ProgramState.h"
#include "Engine/engine.h"

namespace game {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

// Set before the launch, for the whole process.
const bool kResetRegistered =
    engine::ProgramState::AddReset("saves: data folder", engine::StateScope::kProcess, [] { Folder().clear(); });
}  // namespace

const std::string& GetWritableFolder() { return Folder(); }

void SetWritableFolder(const std::string& folder) {
    Folder() = folder;
    if (!Folder().empty() && Folder().back() != '/') Folder() += '/';
    // The engine's file utilities write to the same folder (friends' pictures and the like).
    if (!Folder().empty()) engine::CCFileUtils::sharedFileUtils()->setWritablePath(Folder());
}

}  // namespace game
