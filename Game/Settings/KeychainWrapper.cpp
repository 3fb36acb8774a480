#include "Game/Settings/KeychainWrapper.h"

#include <stdexcept>

#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {

constexpr const char* kContext = "Secure store";

void Report(const std::string& reason, const char* function, int line) {
    ReportErrorToPlatform(std::runtime_error(reason), kContext, function, line);
}

bool Storable(const std::string& text) { return text.find_first_of(std::string("|;\0", 3)) == std::string::npos; }

}  // namespace

KeychainWrapper::KeychainWrapper(std::unique_ptr<platform::ISecureItemStore> item) : m_item(std::move(item)) {}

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

void KeychainWrapper::Load() {
    m_loaded = true;
    if (m_itemUnreadable) return;  // already set aside for the next save
    std::string data;
    const int status = m_item->Read(data);
    if (status != 0) {
        if (status != platform::ISecureItemStore::kItemNotFound && ItemExists()) {
            m_itemUnreadable = true;
            if (!m_reportedUnreadable) {
                m_reportedUnreadable = true;
                Report("the secure store cannot be read (" + m_item->LastError() +
                           "); it will be set aside and the game starts with an empty store",
                       "KeychainWrapper::Load", __LINE__);
            }
        }
        return;
    }
    if (!IsValidUtf8(data)) {
        m_itemUnreadable = true;
        if (!m_reportedUnreadable) {
            m_reportedUnreadable = true;
            Report("the secure store holds text that is not UTF-8; it will be set aside", "KeychainWrapper::Load",
                   __LINE__);
        }
        return;
    }
    for (auto& [key, value] : DecodePayload(data)) m_entries[key] = value;
    m_stored = m_entries;
}

bool KeychainWrapper::ItemExists() { return m_item->Exists() == 0; }

bool KeychainWrapper::Save() {
    if (m_itemUnreadable) {
        if (m_item->SetAsideUnreadable() != 0) {
            // Never overwrite what could not be read.
            Report("cannot set the unreadable secure store aside: " + m_item->LastError(), "KeychainWrapper::Save",
                   __LINE__);
            m_entries = m_stored;
            return false;
        }
        m_itemUnreadable = false;
    }
    const std::string payload = EncodePayload(m_entries);
    const int status = ItemExists() ? m_item->Update(payload) : m_item->Add(payload);
    if (status != 0) {
        Report("cannot write the secure store: " + m_item->LastError(), "KeychainWrapper::Save", __LINE__);
        m_entries = m_stored;
        return false;
    }
    m_stored = m_entries;
    return true;
}

void KeychainWrapper::BeginUpdate() { ++m_holdCount; }

bool KeychainWrapper::EndUpdate() {
    if (m_holdCount <= 0) return true;  // no hold open
    if (--m_holdCount == 0 && m_changedInHold) {
        m_changedInHold = false;
        return Save();
    }
    return true;
}

std::string KeychainWrapper::GetString(const std::string& key) {
    if (!m_loaded) Load();
    auto it = m_entries.find(key);
    return it != m_entries.end() ? it->second : std::string();
}

bool KeychainWrapper::SetString(const std::string& key, const std::string& value) {
    if (!Storable(key) || !Storable(value)) {
        Report("a secure-store key or value holds \"|\", \";\" or NUL and was not stored (key \"" +
                   key.substr(0, key.find('\0')) + "\")",
               "KeychainWrapper::SetString", __LINE__);
        return false;
    }
    if (!m_loaded) Load();
    // The same value again changes nothing on disk: the store is not rewritten for it.
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->second == value && !m_itemUnreadable) return true;
    m_entries[key] = value;
    if (m_holdCount == 0) return Save();
    m_changedInHold = true;
    return true;
}

int32_t KeychainWrapper::GetInt(const std::string& key, int32_t defaultValue) {
    if (!m_loaded) Load();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return defaultValue;
    int32_t value = 0;
    return StringUtils::FromString(value, it->second) ? value : defaultValue;
}

bool KeychainWrapper::SetInt(const std::string& key, int32_t value) {
    return SetString(key, StringUtils::IntToString(value));
}

}  // namespace game
