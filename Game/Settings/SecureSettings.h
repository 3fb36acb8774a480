#pragma once
// Reads and writes of the installed secure store that act as an empty store (reads give the
// empty text or the default, writes are skipped) while none is installed. The named forms
// (Get, Set, GetInt, SetInt) store under the name followed by "_0"; GetString uses the key as given.
#include <cstdint>
#include <functional>
#include <string>

#include "Game/Settings/ISecurePersister.h"

namespace game {
namespace SecureSettings {

// The text under the key; empty when the key is missing or no store is installed.
std::string GetString(const std::string& key);

// The key the named forms use: name + "_0".
std::string KeyFor(const std::string& name);

// The default when no store is installed or the key is missing.
int32_t GetInt(const std::string& name, int32_t defaultValue);
// Does nothing (and gives 0) when no store is installed.
int32_t SetInt(const std::string& name, int32_t value);

// The converter's result for the stored text (a missing entry reads as the empty text); the
// default when no store is installed.
template <class T>
T Get(const std::string& name, const T& defaultValue, const std::function<T(const std::string&)>& fromText) {
    ISecurePersister* store = ISecurePersister::Instance();
    if (!store) return defaultValue;
    return fromText(store->GetString(KeyFor(name)));
}

// Writes the converter's text; does nothing when no store is installed.
template <class T>
void Set(const std::string& name, const T& value, const std::function<std::string(const T&)>& toText) {
    if (ISecurePersister* store = ISecurePersister::Instance()) store->SetString(KeyFor(name), toText(value));
}

}  // namespace SecureSettings
}  // namespace game
