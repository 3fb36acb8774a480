#pragma once
// A secure store whose entries live in memory. Stores made over one shared map see each other's
// entries, so services built again over it (a restart) find the digests their files were saved with.
#include <map>
#include <memory>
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
        auto it = m_entries->find(key);
        return it != m_entries->end() ? it->second : std::string();
    }
    bool SetString(const std::string& key, const std::string& value) override {
        if (failWrites) return false;
        (*m_entries)[key] = value;
        return true;
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        auto it = m_entries->find(key);
        if (it == m_entries->end()) return defaultValue;
        try {
            return static_cast<int32_t>(std::stol(it->second));
        } catch (...) {
            return defaultValue;
        }
    }
    bool SetInt(const std::string& key, int32_t value) override { return SetString(key, std::to_string(value)); }

    bool failWrites = false;  // every write fails, as a full or locked store's would

private:
    std::shared_ptr<std::map<std::string, std::string>> m_entries;
};

}  // namespace testsupport
