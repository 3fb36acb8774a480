#pragma once
// The local store of one progress service: one save file holding all of the service's cloud
// collections as one JSON text ("data") and the time of the last cloud synchronisation ("ts").
// Every collection that loads well is copied into "<collection>.backup"; a collection that fails
// to load, or every collection when the file itself is damaged, comes back from that copy.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <json/json.h>

#include "Game/Settings/ICloudCollection.h"
#include "Game/Settings/Persister.h"

namespace game {

// The change counts of a store's collections when an upload was built, by collection name.
using SyncSnapshot = std::map<std::string, std::uint64_t>;

class CloudStorage : public Persister {
public:
    explicit CloudStorage(std::string fileName);

    // Takes the collection and files it under its name; null (and the collection destroyed) when
    // the name is taken. Owners add every collection before the first LoadLocal.
    ICloudCollection* AddCollection(std::unique_ptr<ICloudCollection> collection);
    template <class C>
    C* Add(std::unique_ptr<C> collection) {
        return static_cast<C*>(AddCollection(std::move(collection)));
    }

    // Reads the file into the collections. Never throws; failures are reported and restored from
    // the backups.
    void LoadLocal();
    // Writes the file when forced or when a collection is dirty or awaits upload. True when the
    // file (and its digest) now hold the collections, false when the write failed; the dirty
    // flags are lowered only after a good write.
    bool SaveLocal(bool force);

    bool NeedsSync() const;
    // Clear() of every collection; nothing is written.
    void Clear();
    // Every collection's object under its name.
    void SaveTo(Json::Value& document) const;
    SyncSnapshot Snapshot() const;
    // After a successful upload: lowers needs-sync of the collections that did not change since
    // `uploaded` was taken (all of them without a snapshot), stores the server's time, saves.
    void MarkSynchronized(int32_t timestamp);
    void MarkSynchronized(int32_t timestamp, const SyncSnapshot& uploaded);
    // Takes the cloud's data: every collection replaced by the document's member of its name
    // (emptied when absent), needs-sync lowered, ts = now, saved. When a member cannot be read,
    // every collection is left as it was and the error is thrown.
    void ReplaceFrom(const Json::Value& document);

    void BackupCollection(ICloudCollection& collection);
    void RestoreCollection(ICloudCollection& collection);
    void RestoreAll();

    // Seconds since 1970 of the last synchronisation; 0 for never.
    int32_t GetTimestamp() const { return m_timestamp; }
    ICloudCollection* GetCollection(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<ICloudCollection>>& Collections() const { return m_collections; }

protected:
    // Writes the registered entries and checks that the file and its recorded digest hold them.
    bool SaveAndVerify();

private:
    std::map<std::string, std::unique_ptr<ICloudCollection>> m_collections;
    int32_t m_timestamp = 0;
};

}  // namespace game
