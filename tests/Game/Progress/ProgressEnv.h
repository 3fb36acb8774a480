#pragma once
// What the progress tests run in: a fresh data folder, a secure store, a recording platform service
// and a manual clock. The secure store's entries live in the environment, so that services built
// again from the same folder (a restart) find the digests their files were saved with.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Platform/Clock.h"
#include "Support/FakePlatformService.h"
#include "Support/MemorySecureStore.h"
#include "Support/TempDir.h"

namespace progresstest {

// A fresh folder, in memory when the machine offers one: saves flush every file, and the tests
// launch the services many times over.
class FastDir {
public:
    FastDir() {
        std::string tmpl = ::access("/dev/shm", W_OK) == 0
                               ? std::string("/dev/shm/quill-progress-XXXXXX")
                               : (std::filesystem::temp_directory_path() / "quill-progress-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
        m_path = tmpl;
    }
    ~FastDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    FastDir(const FastDir&) = delete;
    FastDir& operator=(const FastDir&) = delete;
    std::string str() const { return m_path.string() + "/"; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

using testsupport::MemorySecureStore;

// One device: a data folder, its secure store, installed while the object is current.
class Device {
public:
    Device() { Activate(); }
    ~Device() { game::ISecurePersister::SetInstance(nullptr); }

    // Makes this device's folder and secure store the ones the game uses.
    void Activate() {
        game::SetWritableFolder(m_dir.str());
        auto store = std::make_unique<MemorySecureStore>(m_secure);
        m_store = store.get();
        game::ISecurePersister::SetInstance(std::move(store));
    }

    std::string File(const std::string& name) const { return m_dir.file(name); }
    std::string Folder() const { return m_dir.str(); }
    std::map<std::string, std::string>& Secure() { return *m_secure; }
    MemorySecureStore& Store() { return *m_store; }

private:
    FastDir m_dir;
    std::shared_ptr<std::map<std::string, std::string>> m_secure = std::make_shared<std::map<std::string, std::string>>();
    MemorySecureStore* m_store = nullptr;
};

// A clock the tests move by hand, installed for the test's length.
class ScopedClock {
public:
    ScopedClock() { platform::SetClock(&clock); }
    ~ScopedClock() { platform::SetClock(nullptr); }
    platform::ManualClock clock;
};

}  // namespace progresstest
