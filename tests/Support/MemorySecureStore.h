#pragma once
// A secure store whose entries live in memory. Stores made over one shared map see each other's
// entries, so services built again over it (a restart) find the digests their files were saved with.
// The save writer's thread records digests while the main thread reads and sets entries, as with
// the game's own store: every access to the map is made under the store's lock.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Game/Settings/ISecurePersister.h"

namespace testsupport {

class MemorySecureStore : public game::ISecurePersister {
public:
    MemorySecureStore() : m_entries(std::make_shared<std::map<std::string, std::string>>()) {}
    explicit MemorySecureStore(std::shared_ptr<std::map<std::string, std::string>> entries)
        : m_entries(std::move(entries)) {}
    void BeginUpdate() override {}
    bool EndUpdate() override { return true; }
    std::string GetString(const std::string& key) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries->find(key);
        return it != m_entries->end() ? it->second : std::string();
    }
    bool SetString(const std::string& key, const std::string& value) override {
        if (failWrites) return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        (*m_entries)[key] = value;
        return true;
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        const std::string text = GetString(key);
        if (text.empty()) return defaultValue;
        try {
            return static_cast<int32_t>(std::stol(text));
        } catch (...) {
            return defaultValue;
        }
    }
    bool SetInt(const std::string& key, int32_t value) override { return SetString(key, std::to_string(value)); }

    std::atomic<bool> failWrites{false};  // every write fails, as a full or locked store's would

private:
    std::mutex m_mutex;
    std::shared_ptr<std::map<std::string, std::string>> m_entries;
};

}  // namespace testsupport
