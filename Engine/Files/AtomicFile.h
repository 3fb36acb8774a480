#pragma once
// Writing a file so that a crash or power loss never leaves it torn: the data go to a
// temporary file in the same folder, are flushed to disk, and the temporary file is
// renamed over the old one (rename is atomic on one file system).
#include <string>
#include <string_view>

namespace engine {

struct AtomicWriteOptions {
    // Permission bits of the new file (for example 0600 for secrets).
    unsigned mode = 0644;
};

// Writes `data` to `path` atomically. Returns false and fills `error` (when given) on failure;
// the old file is then left as it was.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options = {}, std::string* error = nullptr);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace engine
