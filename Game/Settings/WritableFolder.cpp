#include "Game/Settings/WritableFolder.h"

#include "Engine/engine.h"

namespace game {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& GetWritableFolder() { return Folder(); }

void SetWritableFolder(const std::string& folder) {
    Folder() = folder;
    if (!Folder().empty() && Folder().back() != '/') Folder() += '/';
    // The engine's file utilities write to the same folder (friends' pictures and the like).
    if (!Folder().empty()) engine::CCFileUtils::sharedFileUtils()->setWritablePath(Folder());
}

}  // namespace game
