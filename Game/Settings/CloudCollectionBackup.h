#pragma once
// The copy of one collection's last good data, in "<collection name>.backup".
#include "Game/Settings/ICloudCollection.h"
#include "Game/Settings/Persister.h"

namespace game {

class CloudCollectionBackup : private Persister {
public:
    explicit CloudCollectionBackup(ICloudCollection& collection);

    // Writes the collection's current object. False (reported) when it could not be written.
    bool Backup();
    // Reads the copy back into the collection (cleared first). False when there is no usable copy;
    // the collection is then left as it is.
    bool Restore();

    using Persister::GetFilePath;

private:
    friend class CloudStorage;
    ICloudCollection& m_collection;
};

}  // namespace game
