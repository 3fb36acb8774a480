/*
 * Finds or creates the folder the game writes to, makes single files private and clears leftover
 * temporaries. ResolveDataFolder picks a path, has MakeFolders create each level, and on failure
 * has WhyNoFolder walk the path again to word the reason. The remaining functions work
 * independently on a folder or file that the caller names.
 */
#include "Platform/Desktop/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash: "/a/b" yields "/a", then the whole "/a/b"
        // once find returns npos.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // mkdir reports EEXIST for a plain file too, so only this check proves that the path is a
    // folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

bool IsTemporaryName(const std::string& name) {
    constexpr size_t kSuffix = 6;  // mkstemp's XXXXXX
    const std::string marker = ".tmp.";
    // Something must precede the marker: ".tmp.abc123" has 11 characters and is refused, while
    // "s.tmp.abc123" has 12 and goes on.
    if (name.size() <= marker.size() + kSuffix) return false;
    if (name.compare(name.size() - kSuffix - marker.size(), marker.size(), marker) != 0) return false;
    for (size_t i = name.size() - kSuffix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        const std::string path = base + name;
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool MakePrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat st {};
    // The mode given to open applies only to a new file. An existing 0644 file has 044 left after
    // the mask and is set to 0600, through the descriptor, so the file checked is the one changed.
    bool ok = ::fstat(fd, &st) == 0 && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ok;
}

namespace {

// Why `path` cannot be the data folder: the first part of it that is missing and cannot be made,
// or is not a folder.
std::string WhyNoFolder(const std::string& path, int mkdirErrno) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        struct stat st {};
        // A part that cannot be examined ends the walk, and the reason then comes from mkdirErrno.
        if (::stat(partial.c_str(), &st) != 0) break;
        if (!S_ISDIR(st.st_mode)) return partial == path ? "it is a file, not a folder" : partial + " is a file, not a folder";
    }
    return mkdirErrno != 0 ? std::strerror(mkdirErrno) : "it cannot be made";
}

}  // namespace

std::string ResolveDataFolder(const std::string& overrideDir, std::string* why) {
    std::string dir = overrideDir;
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            dir = std::string(xdg) + "/quillmoor";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            dir = std::string(home) + "/.local/share/quillmoor";
        } else {
            if (why) *why = "neither XDG_DATA_HOME nor HOME is set; use --data-dir DIR";
            return {};
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    errno = 0;
    if (!MakeFolders(dir)) {
        // mkdir leaves EEXIST behind for levels that were already there, which would explain
        // nothing, so WhyNoFolder gets 0 instead.
        int error = errno == EEXIST ? 0 : errno;
        if (why) *why = "cannot use " + dir + " as the data folder: " + WhyNoFolder(dir, error);
        return {};
    }
    return dir + "/";
}

std::string OpenFolderWarning(const std::string& folder) {
    struct stat st {};
    // Mode 0755 leaves 055 after the mask and warns; 0700 leaves 0. A folder that cannot be
    // examined gives no warning.
    if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return {};
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return "the data folder " + path + " is open to other users (mode " + mode +
           "); its files are private (0600), and 'chmod 700 " + path + "' would hide their names as well";
}

}  // namespace platform
