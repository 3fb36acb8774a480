/*
 * Tells what a database file is from its first 16 bytes, and moves an unreadable one away with its
 * journals. Both functions work on the file system alone, without an SQLite connection, and share
 * no state.
 */
#include "Platform/Desktop/SqliteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Engine/Files/AtomicFile.h"

namespace platform {

DatabaseHead ReadDatabaseHead(const std::string& path) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A file that exists but cannot be opened, for lack of rights say, is NotAFile, so it isn't
    // mistaken for Missing.
    if (fd < 0) return engine::FileExists(path) ? DatabaseHead::NotAFile : DatabaseHead::Missing;
    struct stat st {};
    // Checking the descriptor, not the path, ensures that the file examined is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return DatabaseHead::NotAFile;
    }
    char head[sizeof kHeader] = {};
    size_t n = 0;
    // One read may return fewer bytes than asked. A 10-byte file ends the loop with n = 10 and
    // counts as Other.
    while (n < sizeof head) {
        const ssize_t got = ::read(fd, head + n, sizeof head - n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        n += static_cast<size_t>(got);
    }
    ::close(fd);
    if (n == 0) return DatabaseHead::Empty;
    return n == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0 ? DatabaseHead::Database
                                                                             : DatabaseHead::Other;
}

bool SetDamagedDatabaseAside(const std::string& path, const std::string& reason, const std::string& owner) {
    std::string error;
    // Never over an earlier copy: each may be the one a player wants back.
    const std::string copy = engine::MoveAside(path, path + ".damaged", &error);
    if (copy.empty()) {
        std::fprintf(stderr, "%s: %s cannot be read (%s) and cannot be set aside: %s\n", owner.c_str(), path.c_str(),
                     reason.c_str(), error.c_str());
        return false;
    }
    // SQLite finds journals by the database's name, so they take the copy's final one:
    // "x.damaged.1" gets "x.damaged.1-wal".
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + journal;
        if (engine::FileExists(from)) engine::MoveAside(from, copy + journal);
    }
    std::fprintf(stderr, "%s: %s cannot be read (%s); it was kept as %s and a new one was started\n", owner.c_str(),
                 path.c_str(), reason.c_str(), copy.c_str());
    return true;
}

}  // namespace platform
