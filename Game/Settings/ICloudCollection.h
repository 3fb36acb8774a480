#pragma once
// A named key/value collection that writes itself into a JSON object and reads itself back. Two
// flags follow its changes: dirty (since the last local save) and needs-sync (since the last upload;
// saved as "rep").
#include <cstdint>
#include <string>

#include <json/json.h>

namespace game {

class ICloudCollection {
public:
    virtual ~ICloudCollection() = default;

    virtual std::string GetName() const = 0;
    // Merges a saved collection object into the entries; needs-sync becomes its "rep".
    virtual void Load(const Json::Value& object) = 0;
    // Writes {"a": {...entries...}, "rep": needs-sync} ("a" left out when empty).
    virtual void Save(Json::Value& object) const = 0;
    // Removes every entry; raises both flags.
    virtual void Clear() = 0;
    virtual bool IsDirty() const = 0;
    virtual bool NeedsSync() const = 0;
    virtual void ResetDirty() = 0;
    virtual void ResetNeedsSync() = 0;
    // Replaces every entry by those of a downloaded collection object (null: empty); raises dirty.
    // Either every entry of the object is taken or, when one cannot be read, the collection is
    // left as it was and the error is thrown.
    virtual void Replace(const Json::Value& object) = 0;

    // Counts the changes of the entries or of needs-sync; an upload remembers it, so that its
    // acknowledgement clears needs-sync only when nothing changed while it was in flight.
    virtual std::uint64_t ChangeCount() const = 0;
};

}  // namespace game
