#include "Platform/Desktop/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace platform {

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ResolveDataFolder(const std::string& overrideDir) {
    std::string dir = overrideDir;
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            dir = std::string(xdg) + "/quillmoor";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            dir = std::string(home) + "/.local/share/quillmoor";
        } else {
            return {};
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!MakeFolders(dir)) return {};
    return dir + "/";
}

}  // namespace platform
