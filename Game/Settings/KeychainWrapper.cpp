/*
 * Keeps small key/value texts in memory and writes them as one payload into a single secret item.
 * The first read or write loads the item; after that, reads are answered from the map. A write
 * changes the map and then either marks an open hold as changed or saves, on the save writer's
 * thread while that runs. A good save makes the written copy the new fallback, and a failed one
 * brings the previous fallback back. The item's lock is taken before the entries' lock, and faults
 * are reported after both are released.
 */
#include "Game/Settings/KeychainWrapper.h"

#include <stdexcept>

#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Settings/SaveWriter.h"

namespace game {
namespace {

constexpr const char* kContext = "Secure store";

// From the save writer's thread, on the main thread's next frame.
void Report(const std::string& reason, const char* function, int line) {
    SaveWriter::Report(reason, kContext, function, line);
}

// The explicit length 3 keeps the NUL in the searched set; built from the bare literal, the string
// would end before it.
bool Storable(const std::string& text) { return text.find_first_of(std::string("|;\0", 3)) == std::string::npos; }

}  // namespace

KeychainWrapper::KeychainWrapper(std::unique_ptr<platform::ISecureItemStore> item) : m_item(std::move(item)) {}

// Decodes each sequence to its code point and checks that. The bytes E2 82 AC start with cp 0x02,
// grow to 0x82 and then 0x20AC, which needs three bytes and passes.
bool KeychainWrapper::IsValidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte counts too: with extra = 2, two remaining bytes are one short, so p[i]
        // below never reads past the end.
        if (static_cast<size_t>(end - p) <= extra) return false;
        for (size_t i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

// The map {a: 1, b: 2} becomes "a|1;b|2;". Nothing is escaped here, so SetString has to refuse the
// separators beforehand.
std::string KeychainWrapper::EncodePayload(const std::map<std::string, std::string>& entries) {
    std::string payload;
    for (const auto& [key, value] : entries) {
        payload += key;
        payload += '|';
        payload += value;
        payload += ';';
    }
    return payload;
}

std::map<std::string, std::string> KeychainWrapper::DecodePayload(const std::string& payload) {
    std::map<std::string, std::string> entries;
    for (const std::string& piece : StringUtils::Split(payload, ";")) {
        std::vector<std::string> parts = StringUtils::Split(piece, "|");
        if (parts.size() == 2) entries[parts[0]] = parts[1];  // a later duplicate wins
    }
    return entries;
}

// Once loaded, this returns after taking only the entries' lock, so a read does not wait for an
// item write in progress.
void KeychainWrapper::EnsureLoaded() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_loaded) return;
    }
    std::string fault;
    {
        std::lock_guard<std::mutex> writing(m_itemMutex);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked again, since another thread may have loaded the item between the two locked
        // blocks.
        if (!m_loaded) fault = Load();
    }
    // Reported with no lock held: the report may read the store.
    if (!fault.empty()) Report(fault, "KeychainWrapper::Load", __LINE__);
}

std::string KeychainWrapper::Load() {
    // Set before the read, so a missing or unreadable item is not read again on every access.
    m_loaded = true;
    if (m_itemUnreadable) return {};  // already set aside for the next save
    std::string data;
    const int status = m_item->Read(data);
    if (status != 0) {
        // A failed read counts as an unreadable item only if the item is really there; otherwise
        // the store simply starts empty.
        if (status != platform::ISecureItemStore::kItemNotFound && ItemExists()) {
            m_itemUnreadable = true;
            if (!m_reportedUnreadable) {
                m_reportedUnreadable = true;
                return "the secure store cannot be read (" + m_item->LastError() +
                       "); it will be set aside and the game starts with an empty store";
            }
        }
        return {};
    }
    if (!IsValidUtf8(data)) {
        m_itemUnreadable = true;
        if (!m_reportedUnreadable) {
            m_reportedUnreadable = true;
            return "the secure store holds text that is not UTF-8; it will be set aside";
        }
        return {};
    }
    for (auto& [key, value] : DecodePayload(data)) m_entries[key] = value;
    // The loaded entries are the first state a failed save can fall back to.
    m_stored = m_entries;
    return {};
}

bool KeychainWrapper::ItemExists() { return m_item->Exists() == 0; }

// A queued write returns true before the item is written, so its failure shows up only as a report
// and in the restored entries.
bool KeychainWrapper::Save() {
    // While the save writer runs, the item is written on its thread, after the saves queued
    // before (a digest never reaches the item before its file does).
    if (SaveWriter::Running() && !SaveWriter::OnWriterThread()) {
        SaveWriter::Add(std::string(), std::string(), [this](const std::string&) { WriteItem(); });
        return true;
    }
    return WriteItem();
}

bool KeychainWrapper::WriteItem() {
    // The item is written outside the entries' lock, so that a read never waits for a sync.
    // Faults are reported with no lock held: the report may read the store.
    std::unique_lock<std::mutex> writing(m_itemMutex);
    // The copy is taken when the write runs, not when it was queued, so it includes changes made
    // in between.
    std::map<std::string, std::string> entries;
    bool unreadable = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        entries = m_entries;
        unreadable = m_itemUnreadable;
    }
    std::string fault;
    if (unreadable && m_item->SetAsideUnreadable() != 0) {
        // Never overwrite what could not be read.
        fault = "cannot set the unreadable secure store aside: " + m_item->LastError();
    } else {
        const std::string payload = EncodePayload(entries);
        // An item set aside just above may no longer exist, so the choice between update and add
        // is made only now.
        const int status = ItemExists() ? m_item->Update(payload) : m_item->Add(payload);
        if (status != 0) fault = "cannot write the secure store: " + m_item->LastError();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Lowered only after a good write; otherwise the next save tries again to set the item
        // aside.
        if (unreadable && fault.empty()) m_itemUnreadable = false;
        if (fault.empty())
            m_stored = std::move(entries);
        else
            m_entries = m_stored;
    }
    writing.unlock();
    if (fault.empty()) return true;
    Report(fault, "KeychainWrapper::Save", __LINE__);
    return false;
}

void KeychainWrapper::BeginUpdate() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_holdCount;
}

// Holds nest: after two BeginUpdate calls the first EndUpdate lowers the count to 1 and returns
// true, and the second reaches 0 and saves, but only if a value changed meanwhile.
bool KeychainWrapper::EndUpdate() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_holdCount <= 0) return true;  // no hold open
        if (--m_holdCount != 0 || !m_changedInHold) return true;
        m_changedInHold = false;
    }
    // Called after the lock's block has ended, because WriteItem takes the same non-recursive
    // mutex.
    return Save();
}

std::string KeychainWrapper::GetString(const std::string& key) {
    EnsureLoaded();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    return it != m_entries.end() ? it->second : std::string();
}

bool KeychainWrapper::SetString(const std::string& key, const std::string& value) {
    if (!Storable(key) || !Storable(value)) {
        // The key is cut at its first NUL, so the message itself carries none.
        Report("a secure-store key or value holds \"|\", \";\" or NUL and was not stored (key \"" +
                   key.substr(0, key.find('\0')) + "\")",
               "KeychainWrapper::SetString", __LINE__);
        return false;
    }
    EnsureLoaded();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The same value again changes nothing on disk: the store is not rewritten for it.
        auto it = m_entries.find(key);
        // While the item is unreadable even an equal value goes on towards a save, since saving is
        // what sets the item aside.
        if (it != m_entries.end() && it->second == value && !m_itemUnreadable) return true;
        m_entries[key] = value;
        if (m_holdCount > 0) {
            m_changedInHold = true;
            return true;
        }
    }
    return Save();
}

int32_t KeychainWrapper::GetInt(const std::string& key, int32_t defaultValue) {
    EnsureLoaded();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return defaultValue;
    int32_t value = 0;
    // Text that does not parse as a number gives the default, just like a missing key.
    return StringUtils::FromString(value, it->second) ? value : defaultValue;
}

bool KeychainWrapper::SetInt(const std::string& key, int32_t value) {
    return SetString(key, StringUtils::IntToString(value));
}

}  // namespace game
