#pragma once
// The secure store: every key/value pair in an ordered map in memory, stored as one payload in a
// single secret item. The payload is, for each entry in ascending byte-wise key order, the key,
// "|", the value and ";" (UTF-8, no header, count or terminator).
//
// The map is loaded from the item once, by the first read or before the first write (so that a
// write never replaces records it has not seen); a missing item is not looked for again. An item that exists but
// cannot be read is reported once and set aside (its bytes kept) before anything new is written.
//
// The map holds only what the item holds too: a save that fails puts back the entries last
// written (or loaded), so that a digest that never reached the item is never believed, nor written
// later with another key's save. While the save writer runs, the item is written on its thread.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Game/Settings/ISecurePersister.h"
#include "Platform/Services/SecureItemStore.h"

namespace game {

class KeychainWrapper : public ISecurePersister {
public:
    explicit KeychainWrapper(std::unique_ptr<platform::ISecureItemStore> item);

    void BeginUpdate() override;
    bool EndUpdate() override;
    std::string GetString(const std::string& key) override;
    // Refuses (reports, changes nothing, returns false) a key or value holding "|", ";" or NUL,
    // which the payload cannot carry. False, the entry as it was, when the item cannot be written.
    bool SetString(const std::string& key, const std::string& value) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    bool SetInt(const std::string& key, int32_t value) override;

    // The payload of a map, and the map of a payload (malformed records skipped).
    static std::string EncodePayload(const std::map<std::string, std::string>& entries);
    static std::map<std::string, std::string> DecodePayload(const std::string& payload);
    static bool IsValidUtf8(const std::string& text);

private:
    void EnsureLoaded();
    // Both locks held; returns a fault to report, or empty.
    std::string Load();
    // Writes the item now, or on the save writer's thread while it runs (then true at once).
    bool Save();
    bool WriteItem();
    bool ItemExists();

    // The save writer's thread records digests while the main thread reads: the entries and
    // flags are guarded by m_mutex, the item by m_itemMutex (taken first).
    std::mutex m_mutex;
    std::mutex m_itemMutex;

    std::map<std::string, std::string> m_entries;
    std::map<std::string, std::string> m_stored;  // what the item holds: the last load or good save
    int32_t m_holdCount = 0;
    bool m_changedInHold = false;  // a value changed while held: saved when the hold ends
    std::unique_ptr<platform::ISecureItemStore> m_item;
    bool m_loaded = false;
    bool m_itemUnreadable = false;  // set aside before the next save
    bool m_reportedUnreadable = false;
};

}  // namespace game
