/*
 * Writes, reads, renames and sets aside files with POSIX calls, reporting trouble through return
 * values and, in many cases, an error text built from errno. A write goes through a temporary file
 * to a rename and then, unless told otherwise, a flush of the folder. Set-aside copies walk a
 * short series of numbered names until a free one takes the file. The main steps that change the
 * disk ask MayTake first, which consults one process-wide hook, and a refusal there follows the
 * same path as a failed system call.
 */
#include "Engine/Files/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Files/MD5.h"

namespace engine {
namespace {

// Reads errno at the moment of the call, so it has to run before any clean-up, such as close or
// unlink, that could replace the value.
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// "save.dat" gives ".", "/save.dat" gives "/" and "a/b/save.dat" gives "a/b", so open and stat get
// a usable folder name in each case.
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileStepHook& Hook() {
    static FileStepHook hook;
    return hook;
}

// False (errno set) when the hook fails the step.
bool MayTake(FileStep step, const std::string& path, std::size_t bytes = 0) {
    const FileStepHook& hook = Hook();
    if (!hook) return true;
    const int failure = hook(step, path, bytes);
    if (failure == 0) return true;
    // The hook's number becomes errno, so the caller's error text reads as if the system call
    // itself had failed: ENOSPC is reported as a full disk.
    errno = failure;
    return false;
}

}  // namespace

void SetFileStepHook(FileStepHook hook) { Hook() = std::move(hook); }

bool FlushFolderOf(const std::string& path) {
    if (!MayTake(FileStep::FlushFolder, path)) return false;
    // Flushing a file stores its content, but its name is an entry in the folder, so the folder is
    // opened and flushed by itself.
    int dirfd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirfd < 0) return false;
    const bool flushed = ::fsync(dirfd) == 0;
    ::close(dirfd);
    return flushed;
}

bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options, std::string* error) {
    // The temporary file shares the target's folder, which keeps both on one file system, as
    // rename requires. mkstemp replaces the X letters in this very string, so it then holds the
    // real name for the rename and the unlink.
    std::string tmpl = path + ".tmp.XXXXXX";
    int fd = MayTake(FileStep::Create, path) ? ::mkstemp(tmpl.data()) : -1;
    if (fd < 0) {
        SetError(error, "cannot create temporary file for " + path);
        return false;
    }
    // mkstemp creates the file private; fchmod sets the wanted bits before any data go in and,
    // unlike a mode given to open, is not cut down by the umask. The hook sees one Write step with
    // the full size, however many write calls follow.
    bool ok = ::fchmod(fd, static_cast<mode_t>(options.mode)) == 0 && MayTake(FileStep::Write, path, data.size());
    const char* p = data.data();
    size_t left = data.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may take fewer bytes than asked: of 10000 bytes, a write of 4096 leaves 5904 for
        // the next round.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The flush comes before the rename; otherwise a power loss could leave the new name on a file
    // whose data had not reached the disk.
    if (ok) ok = MayTake(FileStep::Flush, path) && ::fsync(fd) == 0;
    // Reports name the file being written, not its temporary name, so that one problem reads the
    // same each time it happens.
    if (!ok) SetError(error, "cannot write " + path);
    // close runs after a failure too, to release the descriptor, but its own error is reported
    // only when nothing failed earlier, which keeps the first cause in `error`.
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot write " + path);
        ok = false;
    }
    if (ok && (!MayTake(FileStep::Rename, path) || ::rename(tmpl.c_str(), path.c_str()) != 0)) {
        SetError(error, "cannot put the new " + path + " in place");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (options.syncFolder) FlushFolderOf(path);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    // Opened without blocking, and only a regular file is read: a named pipe or a device at a
    // save's path must neither hang the start nor be read as an endless file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so the read's error is carried across it for the caller.
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    // `out` is replaced in one go at the end, so a failed read leaves the caller's string as it
    // was.
    out = std::move(bytes);
    return true;
}

ReadResult ReadStoredFile(const std::string& path, std::string& out, std::size_t limit) {
    // As ReadWholeFile: without blocking, and only a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOENT alone counts as Missing; a file that is there but may not be opened gives Failed.
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::Failed;
    }
    if (static_cast<std::size_t>(st.st_size) > limit) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        // The size checked above can go stale, so the sum is tested before each append: with a
        // limit of 20000, a first chunk of 16384 fits, and a further 4000 would make 20384 and
        // stops the read.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {  // grew while being read
            ::close(fd);
            return ReadResult::TooLarge;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(bytes);
    return ReadResult::Read;
}

namespace {

// With base "a.bad", 0 gives "a.bad", 1 gives "a.bad.1", and the last of the five names is
// "a.bad.4".
std::string SetAsideName(const std::string& base, int n) { return n == 0 ? base : base + "." + std::to_string(n); }

bool AllNamesTaken(std::string* error, const std::string& base) {
    if (error)
        *error = "every name for a copy (" + base + " up to " + SetAsideName(base, kSetAsideNames - 1) +
                 ") holds an earlier one; move those away";
    return false;
}

// Renames without replacing anything: false with errno EEXIST when `to` is taken.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so a file that appears at `to` at the last moment
    // is not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the folder is the running game's alone.
    if (FileExists(to)) {
        // Set by hand to match the kernel's answer, so callers handle a taken name in one way on
        // either route.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string KeepCopyAside(const std::string& path, const std::string& suffix, const std::string* bytes,
                          std::string* error) {
    const std::string base = path + suffix;
    for (int n = 0; n < kSetAsideNames; ++n) {
        const std::string name = SetAsideName(base, n);
        if (FileExists(name)) continue;
        if (!MayTake(FileStep::Rename, name)) {
            SetError(error, "cannot keep a copy of " + path + " as " + name);
            return {};
        }
        // link fails with EEXIST rather than replace a file, so a name taken since the check above
        // just moves the loop on to the next number.
        if (::link(path.c_str(), name.c_str()) == 0) {
            FlushFolderOf(name);
            return name;
        }
        if (errno == EEXIST) continue;
        // The file to keep, or its folder, is not there, so trying further names would not help.
        if (errno == ENOENT) {
            SetError(error, "cannot keep a copy of " + path);
            return {};
        }
        // No second names on this file system.
        if (bytes != nullptr) {
            if (!WriteFileAtomically(name, *bytes, {}, error)) return {};
            return name;
        }
        // The last resort moves the file, so nothing stands at `path` afterwards.
        if (RenameNoReplace(path, name)) {
            FlushFolderOf(name);
            return name;
        }
        if (errno == EEXIST) continue;
        SetError(error, "cannot move " + path + " to " + name);
        return {};
    }
    AllNamesTaken(error, base);
    return {};
}

std::string MoveAside(const std::string& path, const std::string& aside, std::string* error) {
    for (int n = 0; n < kSetAsideNames; ++n) {
        const std::string name = SetAsideName(aside, n);
        if (FileExists(name)) continue;
        if (!MayTake(FileStep::Rename, name)) {
            SetError(error, "cannot move " + path + " to " + name);
            return {};
        }
        if (RenameNoReplace(path, name)) {
            FlushFolderOf(name);
            return name;
        }
        if (errno == EEXIST) continue;
        SetError(error, "cannot move " + path + " to " + name);
        return {};
    }
    AllNamesTaken(error, aside);
    return {};
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string NonFileKind(const std::string& path, bool followLinks) {
    struct stat st {};
    const int got = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    // Nothing there and a regular file both give an empty answer; callers that must tell them
    // apart need FileExists as well.
    if (got != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

std::string WhyNotReplaceable(const std::string& path) {
    if (path.empty()) return "no file name";
    if (path.back() == '/') return path + " names a folder, not a file";
    // Links are not followed here, because a rename would replace the link itself and not the file
    // it leads to.
    if (std::string kind = NonFileKind(path); !kind.empty()) return path + " is " + kind + ", not a file";
    // A file the user may not write is not replaced behind the user's back by a rename.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return path + " is read-only";
    struct stat st {};
    const std::string folder = DirectoryOf(path);
    // stat follows links, so a folder reached through a symbolic link is accepted.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "there is no folder " + folder + " to hold " + path;
    return {};
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
    if (!MayTake(FileStep::Rename, to) || ::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "cannot rename " + from + " to " + to);
        return false;
    }
    return true;
}

bool RenameDurably(const std::string& from, const std::string& to, std::string* error) {
    if (!RenameFile(from, to, error)) return false;
    FlushFolderOf(to);
    return true;
}

std::string DigestOf(std::string_view bytes) {
    MD5 md5;
    md5.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return md5.Finalize().HexDigest();
}

bool DigestOfFile(const std::string& path, std::string& digest) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    digest = DigestOf(bytes);
    return true;
}

}  // namespace engine
