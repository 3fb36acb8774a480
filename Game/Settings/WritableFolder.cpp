#include "Game/Settings/WritableFolder.h"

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
}

}  // namespace game
