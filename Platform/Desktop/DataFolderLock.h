#pragma once
// One running game per data folder: an advisory lock (flock) on "instance.lock" in the folder,
// held while the object lives. Two games on one folder would each rewrite the secure store from
// what they loaded and throw away the other's saves. The kernel drops the lock with the process,
// however it ends, so a killed game never leaves the folder locked.
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    // Takes the lock on `folder` (with or without a trailing "/"); Held() tells whether it did.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    // Why the lock was not taken: another game holds it, or the lock file cannot be opened.
    const std::string& Why() const { return m_why; }

private:
    int m_fd = -1;
    std::string m_why;
};

}  // namespace platform
