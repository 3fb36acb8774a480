#pragma once
// Mirrors the player's progress to the cloud document store: one document per player and
// synchronised group (SyncCollectionId), keyed by the player's social-network id. For each group it
// fetches the player's document and decides whether the device or the cloud wins, or keeps the
// cloud document as a conflict for the player to decide. It also fetches several players'
// documents at once (friends' progress, leaderboard names). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "Game/Foundation/GameEnums.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Progress/ISynchronizable.h"
#include "Game/Progress/IFacebook.h"
#include "Platform/Cloud/CloudReplies.h"
#include "Platform/LifeToken.h"

namespace platform {
class StorageService;
}

namespace game {

struct SyncEntry {
    SyncCollectionId key = SyncLast;
    std::string documentId;  // empty until the store named the player's document
    bool askOnConflict = false;
    std::vector<ISynchronizable*> members;  // not owned, in registration order
};

class CloudController : public IFacebookListener {
public:
    using CompletionHandler = std::function<void(CloudController&)>;
    using ConflictHandler = std::function<void(CloudController&, const std::vector<SyncCollectionId>&)>;
    using FeedCallback = std::function<void(const std::vector<Json::Value>&)>;

    static constexpr const char* kDatabaseName = "QM_INVENTORY";
    static constexpr int kDataVersion = 1;
    static constexpr int64_t kMinSyncInterval = 120;  // seconds between unforced synchronisations

    static CloudController& Instance();
    // Tests and restarts: the next Instance() builds a new controller (register the services again).
    static void DestroyInstance();

    CloudController();
    ~CloudController();
    CloudController(const CloudController&) = delete;
    CloudController& operator=(const CloudController&) = delete;

    // Gives the kit its keys and reads the last synchronisation time. Does not synchronise.
    void Init();
    // The store the controller talks to; by default the one installed in platform::CloudKit.
    void SetStorageService(platform::StorageService* service) { m_service = service; }

    void AddSynchronizable(SyncCollectionId key, ISynchronizable* member, bool askOnConflict);
    // The player's social-network profile arrived (non-empty id): synchronise everything, forced.
    // The controller listens to the social-network service for it from its construction on.
    void OnUserInfo(const std::string& userId, const std::string& userName) override;

    void SynchronizeAll(bool force);
    void Synchronize(SyncCollectionId key, bool force);
    // The player's answer to a kept conflict: the device's data (useLocal) or the cloud's.
    void ResumeSynchronization(SyncCollectionId key, bool useLocal);
    // Every document of `collectionName` whose owner is one of `ids`; parsed documents to callback.
    void GetDocumentForIds(const std::string& collectionName, const std::vector<std::string>& ids,
                           FeedCallback callback);

    // ---- what the menu scene reads and sets ----
    int GetPendingRequests() const { return m_pendingRequests; }
    // A kept conflict document was written by a newer version of the game: the player is told so
    // rather than offered that copy. Every kept document counts, not only the one read last, so a
    // newer copy of one group stays told about after an ordinary copy of another.
    bool IsNewerVersion() const;
    bool IsDeclined() const { return m_declined; }
    void SetDeclined(bool declined) { m_declined = declined; }
    bool IsFailed() const { return m_failed; }
    const std::string& GetDatabaseName() const { return m_databaseName; }
    const std::string& GetUserId() const { return m_userId; }
    int64_t GetLastSyncTime() const { return m_lastSync; }
    void SetCompletionHandler(CompletionHandler handler) { m_onCompleted = std::move(handler); }
    void SetConflictHandler(ConflictHandler handler) { m_onConflict = std::move(handler); }
    const std::map<SyncCollectionId, Json::Value>& GetConflictDocuments() const { return m_conflicts; }
    void ClearConflictDocuments() { m_conflicts.clear(); }
    const SyncEntry* GetEntry(SyncCollectionId key) const;

    // The kit's keys (settings of the build; placeholders on the desktop).
    static std::string ApiKey();
    static std::string SecretKey();

private:
    struct Upload {
        SyncCollectionId key;
        std::vector<std::pair<CloudStorage*, SyncSnapshot>> snapshots;
    };

    platform::StorageService* Service() const;
    SyncEntry& GetEntryForResponse(const platform::StorageReply& reply);
    void OnGetPlayerDocument(const platform::StorageReply& reply);
    void PostLocalData(SyncEntry& entry);
    void PostData(SyncEntry& entry, Json::Value document, std::vector<std::pair<CloudStorage*, SyncSnapshot>> snapshots);
    void OnDataPost(const platform::StorageReply& reply, const Upload& upload);
    void OnDataGet(const platform::StorageReply& reply);
    void StoreLastSync(int64_t time);
    void RunCompletionHandler();
    // Wraps a reply handler so that it runs only while this controller exists and the user the
    // request was made for is still the player.
    platform::StorageCallback Guarded(std::function<void(const platform::StorageReply&)> handler,
                                      std::function<void()> onStale = {});

    std::string m_databaseName = kDatabaseName;
    std::map<SyncCollectionId, SyncEntry> m_entries;
    std::string m_userId;
    uint64_t m_userGeneration = 0;  // moves when the player changes
    int64_t m_lastSync = 0;
    int m_pendingRequests = 0;
    bool m_declined = false;
    bool m_failed = false;
    std::map<SyncCollectionId, Json::Value> m_conflicts;
    CompletionHandler m_onCompleted;
    ConflictHandler m_onConflict;
    std::map<int, FeedCallback> m_feeds;
    int m_requestCounter = 0;
    platform::StorageService* m_service = nullptr;
    platform::LifeToken m_life;
};

}  // namespace game
