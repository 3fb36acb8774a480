#include "Platform/Desktop/FileSecureItemStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Files/AtomicFile.h"

namespace platform {

FileSecureItemStore::FileSecureItemStore(const std::string& folder) {
    m_path = folder;
    if (!m_path.empty() && m_path.back() != '/') m_path += '/';
    m_path += kFileName;
}

int FileSecureItemStore::Read(std::string& data) {
    // Opened without blocking: a named pipe in the store's place must not hang the start.
    int fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return kItemNotFound;
        m_lastError = "cannot open " + m_path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_lastError = m_path + " is not a regular file";
        ::close(fd);
        return -1;
    }
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);  // keep it private
    const std::string tooLarge = m_path + " is larger than any secure store (over " +
                                 std::to_string(engine::kStoredFileLimit >> 20) + " MB)";
    if (static_cast<std::size_t>(st.st_size) > engine::kStoredFileLimit) {
        m_lastError = tooLarge;
        ::close(fd);
        return -1;
    }
    std::string bytes;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_lastError = "cannot read " + m_path + ": " + std::strerror(errno);
            ::close(fd);
            return -1;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > engine::kStoredFileLimit) {
            m_lastError = tooLarge;
            ::close(fd);
            return -1;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    data = std::move(bytes);
    return 0;
}

bool FileSecureItemStore::IsNotALink(const std::string& folder, std::string* why) {
    const std::string path = FileSecureItemStore(folder).Path();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (why) {
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        const std::string to = n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string("?");
        // A relative link leads from the folder, not from where the player types the command.
        const std::string folderOfLink = path.substr(0, path.size() - std::strlen(kFileName));
        const std::string source = !to.empty() && to[0] != '/' ? folderOfLink + to : to;
        *why = path + " is a symbolic link (to " + to + "), and the game keeps its secure store only as a file of "
               "its own: no save was touched. Put the file it leads to in its place (cp --remove-destination \"" +
               source + "\" \"" + path + "\") and start again";
    }
    return false;
}

int FileSecureItemStore::Exists() { return engine::FileExists(m_path) ? 0 : kItemNotFound; }

int FileSecureItemStore::Write(const std::string& data) {
    engine::AtomicWriteOptions options;
    options.mode = 0600;
    std::string error;
    if (!engine::WriteFileAtomically(m_path, data, options, &error)) {
        m_lastError = error;
        return -1;
    }
    return 0;
}

int FileSecureItemStore::Update(const std::string& data) { return Write(data); }

int FileSecureItemStore::Add(const std::string& data) { return Write(data); }

int FileSecureItemStore::SetAsideUnreadable() {
    if (Exists() != 0) return 0;
    // Never over an earlier copy: each may be the one a player wants back.
    std::string error;
    if (engine::MoveAside(m_path, m_path + ".unreadable", &error).empty()) {
        m_lastError = "cannot move " + m_path + " aside: " + error;
        return -1;
    }
    return 0;
}

}  // namespace platform
