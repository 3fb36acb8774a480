#include "Platform/Desktop/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kFileName;
    // Opening an existing lock file writes nothing: a game that finds the folder in use leaves it
    // as it was. Programs the game starts (the browser) must not inherit the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_why = "cannot open the data folder's lock file " + path + ": " + std::strerror(errno);
        return;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        m_why = error == EWOULDBLOCK
                    ? "the data folder " + folder + " is in use by another running game; quit that one first, or "
                      "give this one another folder with --data-dir"
                    : "cannot lock the data folder " + folder + ": " + std::strerror(error);
        return;
    }
    m_fd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace platform
