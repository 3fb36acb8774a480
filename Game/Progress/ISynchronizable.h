#pragma once
// A service whose local store the cloud synchroniser mirrors to the player's cloud document.
#include <json/json.h>

namespace game {

class CloudStorage;

class ISynchronizable {
public:
    virtual ~ISynchronizable() = default;
    // The service's store; may be null (then it is skipped wherever storages are used).
    virtual CloudStorage* GetStorage() = 0;
    // The service takes in a downloaded cloud document (as a rule CloudStorage::ReplaceFrom).
    virtual void OnCloudData(const Json::Value& document) = 0;
    // A synchronisation of the service's document has ended.
    virtual void OnSynchronized() = 0;
};

}  // namespace game
