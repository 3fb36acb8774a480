/*
 * The reads and the write look the store up on each call, so a store installed later is used from
 * the next call on.
 */
#include "Game/Settings/SecureSettings.h"

#include "Game/Foundation/StringUtils.h"

namespace game {
namespace SecureSettings {

std::string GetString(const std::string& key) {
    ISecurePersister* store = ISecurePersister::Instance();
    return store ? store->GetString(key) : std::string();
}

std::string KeyFor(const std::string& name) { return name + "_" + StringUtils::IntToStringPadded(0, 0); }

int32_t GetInt(const std::string& name, int32_t defaultValue) {
    ISecurePersister* store = ISecurePersister::Instance();
    return store ? store->GetInt(KeyFor(name), defaultValue) : defaultValue;
}

int32_t SetInt(const std::string& name, int32_t value) {
    ISecurePersister* store = ISecurePersister::Instance();
    if (!store) return 0;
    // A 0 can mean either that no store is installed or that the store's own SetInt gave a false
    // result.
    return store->SetInt(KeyFor(name), value) ? 1 : 0;
}

}  // namespace SecureSettings
}  // namespace game
