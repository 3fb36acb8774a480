/*
 * Sorts each received pair into one of two collections, integers or texts, that share one storage
 * file. The storage comes into being with the first Load, which Init and the changing methods
 * call; the const reads leave it alone and answer with their fallback until then.
 */
#include "Game/Settings/ServerConfiguration.h"

#include "Game/Foundation/StringUtils.h"

namespace game {
namespace {
std::unique_ptr<ServerConfiguration>& Slot() {
    static std::unique_ptr<ServerConfiguration> instance;
    return instance;
}
}  // namespace

ServerConfiguration& ServerConfiguration::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ServerConfiguration>();
    return *slot;
}

void ServerConfiguration::DestroyInstance() { Slot().reset(); }

void ServerConfiguration::Init() { Load(); }

void ServerConfiguration::Load() {
    // The storage doubles as the "already loaded" mark: a second call must not build new
    // collections, as m_ints and m_strings point into this one.
    if (m_storage) return;
    m_storage = std::make_unique<CloudStorage>("server_configuration.cloud");
    m_ints = m_storage->Add(std::make_unique<IntValues>("int_values"));
    m_strings = m_storage->Add(std::make_unique<StringValues>("string_values"));
    m_storage->LoadLocal();
}

int32_t ServerConfiguration::GetInt(const std::string& key, int32_t defaultValue) const {
    return m_ints ? m_ints->Get(key, defaultValue) : defaultValue;
}

bool ServerConfiguration::GetBool(const std::string& key) const {
    const std::string text = m_strings ? m_strings->Get(key, "") : std::string();
    // SetValue keeps "1" as an integer, so it reads as true below, while "TRUE" stays a text and
    // gives false.
    if (!text.empty()) return text == "true";
    return GetInt(key, 0) != 0;
}

void ServerConfiguration::SetValue(const std::string& key, const std::string& text) {
    Load();
    int32_t value = 0;
    if (StringUtils::FromString(value, text)) {
        m_ints->Set(key, value, 0);
    } else {
        m_strings->Set(key, text, "");
    }
}

void ServerConfiguration::Clear() {
    Load();
    m_storage->Clear();
}

void ServerConfiguration::Save() {
    Load();
    m_storage->SaveLocal(false);
}

}  // namespace game
