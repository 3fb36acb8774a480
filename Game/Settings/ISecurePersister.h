#pragma once
// The secure store: a handful of small key/value texts kept apart from the save files (the save
// files' digests, synchronisation times, pending-submission flags, migrated counters). Keys and
// values are UTF-8 texts without "|", ";" or NUL. One store is installed at launch in a global
// owning pointer; while none is installed, users act as if it held nothing (SecureSettings does
// that for them).
#include <cstdint>
#include <memory>
#include <string>

namespace game {

class ISecurePersister {
public:
    virtual ~ISecurePersister() = default;

    // Opens an update hold: writes change only the store's memory until the matching EndUpdate.
    virtual void BeginUpdate() = 0;
    // Closes a hold; the one that closes the last hold saves. False when that save failed.
    virtual bool EndUpdate() = 0;
    // The text under the key; empty when the key is missing.
    virtual std::string GetString(const std::string& key) = 0;
    // Sets the entry and saves unless a hold is open. False when the text cannot be stored.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // The text under the key read as a decimal 32-bit integer, or the default.
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    // Stores the value's decimal text.
    virtual bool SetInt(const std::string& key, int32_t value) = 0;

    // The installed store, or null.
    static ISecurePersister* Instance();
    // Takes the store over from `store` (leaving it empty), installs it and destroys the previous one.
    static void SetInstance(std::unique_ptr<ISecurePersister> store);
    // Counts the stores installed so far: what is reported once per store (a lost store's
    // message) is known by it.
    static unsigned InstanceGeneration();
};

}  // namespace game
