#pragma once
// The one set of helpers every saved file goes through. Writing a file so that a crash or power
// loss never leaves it torn: the data go to a temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the old one (rename is atomic on one file system).
// Beside it: whether a file is there, a rename made durable, and the digest that checks a save.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The steps by which these helpers change the disk.
enum class FileStep { Create, Write, Flush, Rename, FlushFolder };
// Called before every such step with the path it acts on (a rename's new name) and, for a write,
// its size. An answer other than 0 fails the step with that errno. Tests put a full disk (ENOSPC)
// or a crash (the process killed there) at any step this way.
using FileStepHook = std::function<int(FileStep step, const std::string& path, std::size_t bytes)>;
// Installs the hook for the whole process; an empty one removes it.
void SetFileStepHook(FileStepHook hook);

struct AtomicWriteOptions {
    // Permission bits of the new file: private unless a caller asks for more.
    unsigned mode = 0600;
    // False leaves the folder unflushed, for a caller that writes several files and then flushes
    // their folder once (FlushFolderOf) before anything relies on them being there.
    bool syncFolder = true;
};

// Writes `data` to `path` atomically. Returns false and fills `error` (when given) on failure;
// the old file is then left as it was.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options = {}, std::string* error = nullptr);

// Reads a whole regular file, never waiting on a pipe or a device. Returns false when it cannot be
// opened or read, or is not a regular file.
bool ReadWholeFile(const std::string& path, std::string& out);

// Far above any file the game saves: a larger one is damaged, or not the game's, and is never
// read into memory.
constexpr std::size_t kStoredFileLimit = 8u << 20;
enum class ReadResult { Read, Missing, TooLarge, Failed };
// Reads a file the game stored, when it holds at most `limit` bytes.
ReadResult ReadStoredFile(const std::string& path, std::string& out, std::size_t limit = kStoredFileLimit);

// How many set-aside copies of one file are kept: "<file><suffix>", then "<file><suffix>.1", ...
constexpr int kSetAsideNames = 5;
// Keeps the file at `path` as the first of its set-aside names where nothing stands, never over an
// earlier copy, and leaves it in place too. Nothing is read: the copy is a second name for the
// file where the file system allows one; elsewhere `bytes` (the file's content, when the caller
// has it) are written to it, and without them the file is moved. Returns the copy's name, or
// empty with `error` filled (every name taken among the reasons).
std::string KeepCopyAside(const std::string& path, const std::string& suffix, const std::string* bytes,
                          std::string* error = nullptr);
// Moves the file at `path` to the first of the names `aside`, `aside`.1, ... where nothing stands.
// Returns the name, or empty with `error` filled.
std::string MoveAside(const std::string& path, const std::string& aside, std::string* error = nullptr);

// True when something stands at `path` (a link counts, even one that leads nowhere).
bool FileExists(const std::string& path);

// What stands at `path` when it is not a regular file ("a folder", "a symbolic link", "a named pipe",
// "a device", "a socket"); "" for a regular file or nothing. Links are followed only when asked.
std::string NonFileKind(const std::string& path, bool followLinks = false);

// Why a new file may not be renamed into place at `path`: something other than a regular file
// stands there, the file there is read-only, or the folder it would go in is missing. "" when it may.
std::string WhyNotReplaceable(const std::string& path);

// Renames `from` over `to` and flushes the folder so that the rename survives a power loss.
// Returns false and fills `error` (when given) on failure, leaving both as they were.
bool RenameDurably(const std::string& from, const std::string& to, std::string* error = nullptr);

// Renames `from` over `to` without flushing the folder: the caller flushes it once after the last
// of several renames.
bool RenameFile(const std::string& from, const std::string& to, std::string* error = nullptr);

// Flushes the folder that holds `path`, so that the files created and renamed in it survive a
// power loss. False when it cannot be opened or flushed.
bool FlushFolderOf(const std::string& path);

// The MD5 digest of `bytes` as 32 lower-case hexadecimal characters.
std::string DigestOf(std::string_view bytes);

// The digest of a whole file; false when it cannot be read.
bool DigestOfFile(const std::string& path, std::string& digest);

}  // namespace engine
