/*
 * Keeps groups of local storages in step with one cloud document per player and collection. A
 * synchronisation first finds the player's document; the reply then decides whether to upload the
 * local data, hand the cloud data to the members, or keep the document as a conflict until
 * ResumeSynchronization settles it. Uploads are acknowledged in OnDataPost, which marks as
 * synchronised what was sent. Replies come back through callbacks that drop themselves when the
 * controller is gone or, for synchronisation, when the player has changed. Failures set m_failed
 * and leave the local data marked for a later run.
 */
#include "Game/Progress/CloudController.h"

#include <stdexcept>

#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/SecureSettings.h"
#include "Game/Utils/JsonCompat.h"
#include "Platform/Clock.h"
#include "Platform/Cloud/CloudKit.h"
#include "Platform/Cloud/StorageService.h"
#include "Platform/ServiceSettings.h"

namespace game {
namespace {

constexpr const char* kLastSyncKey = "cloud_lastsync";
// PostData stamps this field and the two below on every uploaded document. The owner is also the
// field by which a player's document and those of friends are searched.
constexpr const char* kOwnerKey = "facebookId";
constexpr const char* kTimestampKey = "timestamp";
constexpr const char* kVersionKey = "version";

std::unique_ptr<CloudController>& Slot() {
    static std::unique_ptr<CloudController> instance;
    return instance;
}

// The name goes out with the request and is compared with the reply's collection name, so it is
// the link between the two.
std::string GroupName(SyncCollectionId key) { return SyncCollectionMap.GetName(key, ""); }

int64_t Now() { return platform::Clock().Now(); }

// Runs a guarded step: a thrown text, a standard exception or anything else is reported with the
// step's context, function and line (text / standard / other) and swallowed. Returns false when
// the step failed.
template <class Fn>
bool Guard(const std::string& context, const char* function, int lineText, int lineStd, int lineOther, Fn&& fn) {
    // A failing step is not rolled back: what it changed before the throw stays. Callers therefore
    // keep counters and failure flags outside the step or test the returned value.
    try {
        fn();
        return true;
    } catch (const char* message) {
        ReportErrorToPlatform(std::runtime_error(message), context, function, lineText);
    } catch (const std::exception& e) {
        ReportErrorToPlatform(e, context, function, lineStd);
    } catch (...) {
        ReportErrorToPlatform(std::runtime_error("unknown failure"), context, function, lineOther);
    }
    return false;
}

}  // namespace

CloudController& CloudController::Instance() {
    FacebookListeners::List();  // built first, so that the listener list outlives the controller at exit
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<CloudController>();
    return *slot;
}

void CloudController::DestroyInstance() { Slot().reset(); }

CloudController::CloudController() { FacebookListeners::Add(this); }
// The listener list holds a pointer to this object and must lose it before the object is gone.
CloudController::~CloudController() { FacebookListeners::Remove(this); }

std::string CloudController::ApiKey() { return platform::Settings().cloudApiKey; }
std::string CloudController::SecretKey() { return platform::Settings().cloudSecretKey; }

// A service set in m_service takes precedence over the platform's. The result can be null, so
// callers test it before use.
platform::StorageService* CloudController::Service() const {
    return m_service ? m_service : platform::CloudKit::Storage();
}

void CloudController::Init() {
    if (platform::StorageService* service = Service()) service->Initialize(ApiKey(), SecretKey());
    long stored = 0;
    // Carries the minimum interval over a restart. Text that is not a number leaves m_lastSync as
    // it was.
    if (StringUtils::FromString(stored, SecureSettings::GetString(kLastSyncKey))) m_lastSync = stored;
}

// Several members can share one document. The first one to register a key decides askOnConflict;
// the argument of later ones is ignored. Members are kept as plain pointers and are not owned
// here.
void CloudController::AddSynchronizable(SyncCollectionId key, ISynchronizable* member, bool askOnConflict) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        SyncEntry entry;
        entry.key = key;
        entry.askOnConflict = askOnConflict;
        it = m_entries.emplace(key, std::move(entry)).first;
    }
    it->second.members.push_back(member);
}

const SyncEntry* CloudController::GetEntry(SyncCollectionId key) const {
    auto it = m_entries.find(key);
    return it != m_entries.end() ? &it->second : nullptr;
}

void CloudController::OnUserInfo(const std::string& userId, const std::string& userName) {
    if (userId.empty()) return;
    if (!m_userId.empty() && userId != m_userId) {
        // Another player: what we know of the previous player's documents is not theirs.
        for (auto& [key, entry] : m_entries) entry.documentId.clear();
        m_conflicts.clear();
        // Callbacks remember the generation they were made in, so replies still under way for the
        // previous player no longer reach their handlers.
        ++m_userGeneration;
    }
    m_userId = userId;
    if (platform::StorageService* service = Service()) service->SetUserName(userId);
    // Forced, because the last synchronisation time may belong to another player or session and
    // must not delay this one.
    SynchronizeAll(true);
}

void CloudController::SynchronizeAll(bool force) {
    m_failed = false;
    if (m_userId.empty()) return;
    // Skips an unforced run that comes too soon after the last one. The failure flag has been
    // cleared by then.
    if (!force && Now() - m_lastSync < kMinSyncInterval) return;
    std::vector<SyncCollectionId> keys;
    // The keys are copied first: a service that answers at once could reach GetEntryForResponse,
    // which may add an entry while the map is being walked.
    for (const auto& [key, entry] : m_entries) keys.push_back(key);
    for (SyncCollectionId key : keys) Synchronize(key, force);
}

// Wraps a reply handler with two checks. A request sent in generation 4 and answered in generation
// 5 runs onStale instead of the handler, which lets the caller undo its bookkeeping.
platform::StorageCallback CloudController::Guarded(std::function<void(const platform::StorageReply&)> handler,
                                                   std::function<void()> onStale) {
    std::weak_ptr<char> alive = m_life.Watch();
    const uint64_t generation = m_userGeneration;
    return [this, alive, generation, handler = std::move(handler), onStale = std::move(onStale)](
               const platform::StorageReply& reply) {
        // Must come first: once the controller is destroyed, even reading m_userGeneration through
        // `this` would be invalid.
        if (alive.expired()) return;
        if (generation != m_userGeneration) {
            if (onStale) onStale();
            return;
        }
        handler(reply);
    };
}

void CloudController::Synchronize(SyncCollectionId key, bool force) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    SyncEntry& entry = it->second;
    std::string context = "Synchronization: {0} - ";
    StringUtils::ReplaceAll(context, "{0}", force ? "full" : "inc");
    context += GroupName(key);
    Guard(context, "CloudController::Synchronize", 137, 133, 141, [&] {
        bool changed = false;
        for (ISynchronizable* m : entry.members)
            if (CloudStorage* s = m ? m->GetStorage() : nullptr) changed = changed || s->NeedsSync();
        // Unforced runs contact the cloud only for groups with unsent local changes; a forced run
        // also fetches what other devices have stored.
        if (!force && !changed) return;
        platform::StorageService* service = Service();
        if (!service) {
            m_failed = true;  // no cloud to talk to
            return;
        }
        // The handler lowers the pending count itself; when it is skipped as stale, the second
        // function has to do so.
        auto callback = Guarded([this](const platform::StorageReply& r) { OnGetPlayerDocument(r); },
                                [this] { --m_pendingRequests; });
        // The document id is known once a reply has named it. Until then the document is searched
        // by its owner.
        if (!entry.documentId.empty()) {
            service->FindDocumentById(m_databaseName, GroupName(key), entry.documentId, std::move(callback));
        } else {
            service->FindDocumentByKeyValue(m_databaseName, GroupName(key), kOwnerKey, m_userId, std::move(callback));
        }
        // Raised after the request was handed over, so a call that throws leaves nothing counted
        // as pending.
        ++m_pendingRequests;
    });
}

// A reply carries a collection name, not our key. An unknown name gets the SyncLast entry, created
// on demand, so callers always have an entry to work on.
SyncEntry& CloudController::GetEntryForResponse(const platform::StorageReply& reply) {
    for (auto& [key, entry] : m_entries)
        if (GroupName(key) == reply.collectionName) return entry;
    SyncEntry& last = m_entries[SyncLast];
    last.key = SyncLast;
    return last;
}

// Three kinds of reply are told apart: no answer at all, a store answer with or without a
// document, and a server error. The last one still reaches the completion step at the end but does
// not renew the last synchronisation time.
void CloudController::OnGetPlayerDocument(const platform::StorageReply& reply) {
    // Returns before the completion step, so neither handler runs and the last synchronisation
    // time stays old.
    if (reply.httpStatus == platform::cloud_status::kNoAnswer) {
        --m_pendingRequests;
        m_failed = true;
        return;
    }
    std::vector<SyncCollectionId> conflictKeys;
    bool answered = true;  // the store answered this find, and we could act on its answer
    const std::string context = "Synchronizing document " + reply.collectionName;
    if (reply.appErrorCode == platform::cloud_error::kNone) {
        answered = Guard(context, "CloudController::OnGetPlayerDocument", 324, 320, 328, [&] {
            SyncEntry& entry = GetEntryForResponse(reply);
            int64_t minTs = Now();
            bool changed = false;
            for (ISynchronizable* m : entry.members) {
                CloudStorage* s = m ? m->GetStorage() : nullptr;
                if (!s) continue;
                // The group is as old as its least recently synchronised member, so that member's
                // time is compared with the document's.
                if (s->GetTimestamp() < minTs) minTs = s->GetTimestamp();
                changed = changed || s->NeedsSync();
            }
            const Json::Value* conflict = nullptr;
            std::vector<Json::Value> parsed;
            // `conflict` points into this vector. Without the reserve, a later push_back could
            // move the elements and leave the pointer dangling.
            parsed.reserve(reply.documents.size());
            for (const auto& doc : reply.documents) {
                // Taken before the text is parsed, so even an unreadable document is later updated
                // in place instead of getting a second one beside it.
                entry.documentId = doc.docId;
                Json::Value root;
                if (!json::Parse(doc.json, root) || !root.isObject()) continue;
                parsed.push_back(root);
                const Json::Value& document = parsed.back();
                const int32_t ts = static_cast<int32_t>(json::Member(document, kTimestampKey).asInt64());
                const Json::Value& versionValue = json::Member(document, kVersionKey);
                const int version = versionValue.isNull() ? -1 : versionValue.asInt();
                // The order of the cases matters. A document of a newer format is neither
                // overwritten nor applied, whatever its time. Otherwise, with local changes and a
                // group time of 100, a document of 150 is a conflict if the entry asks, and one of
                // 90 is overwritten by an upload. Without local changes the document is applied.
                if (version > kDataVersion) {
                    conflict = &document;
                } else if (changed && ts > minTs && entry.askOnConflict) {
                    conflict = &document;
                } else if (changed) {
                    PostLocalData(entry);
                } else {
                    for (ISynchronizable* m : entry.members)
                        if (m) m->OnCloudData(document);
                }
            }
            // Members get OnSynchronized after their data has arrived, since they derive values
            // from it there, as CharacterData does with its stats.
            if (!conflict) {
                for (ISynchronizable* m : entry.members)
                    if (m) m->OnSynchronized();
            } else {
                conflictKeys.push_back(entry.key);
                // `parsed` ends with this step, so the map keeps a copy of the document.
                m_conflicts.emplace(entry.key, *conflict);  // an older kept document stays
            }
        });
    } else if (reply.appErrorCode == platform::cloud_error::kNoDocument) {
        answered = Guard(context, "CloudController::OnGetPlayerDocument", 219, 215, 223, [&] {
            SyncEntry& entry = GetEntryForResponse(reply);
            bool changed = false;
            for (ISynchronizable* m : entry.members)
                if (CloudStorage* s = m ? m->GetStorage() : nullptr) changed = changed || s->NeedsSync();
            // The player has no document yet: this upload creates it, as long as there is
            // something unsent.
            if (changed) PostLocalData(entry);
            for (ISynchronizable* m : entry.members)
                if (m) m->OnSynchronized();
        });
    } else {
        // A server fault is not a synchronisation: say so, and let the next run try again.
        answered = false;
    }
    // Lowered before the handlers run, so they do not see this finished request as pending.
    --m_pendingRequests;
    if (!answered) m_failed = true;
    Guard("Synchronization complete", "CloudController::OnGetPlayerDocument", 351, 347, 355, [&] {
        // With a conflict the completion handler waits: ResumeSynchronization runs it once the
        // last kept document is settled.
        if (conflictKeys.empty()) {
            RunCompletionHandler();
        } else if (m_onConflict) {
            m_onConflict(*this, conflictKeys);
        }
        if (answered) StoreLastSync(Now());
    });
}

// Merges the members' data into one document and takes a snapshot of each storage as it is sent.
// OnDataPost returns the snapshots with the acknowledgement, so a storage knows which state was
// confirmed. An empty document is not sent.
void CloudController::PostLocalData(SyncEntry& entry) {
    Json::Value document(Json::objectValue);
    std::vector<std::pair<CloudStorage*, SyncSnapshot>> snapshots;
    for (ISynchronizable* m : entry.members) {
        CloudStorage* s = m ? m->GetStorage() : nullptr;
        if (!s) continue;
        s->SaveTo(document);
        snapshots.emplace_back(s, s->Snapshot());
    }
    if (document.size() > 0) PostData(entry, std::move(document), std::move(snapshots));
}

void CloudController::PostData(SyncEntry& entry, Json::Value document,
                               std::vector<std::pair<CloudStorage*, SyncSnapshot>> snapshots) {
    const std::string context = "Sending data to server: " + GroupName(entry.key);
    Guard(context, "CloudController::PostData", 454, 450, 458, [&] {
        document[kOwnerKey] = m_userId;
        document[kTimestampKey] = static_cast<Json::Int64>(Now());
        document[kVersionKey] = kDataVersion;
        // getMemberNames returns a copy of the names, so members can be removed during the loop.
        for (const auto& name : document.getMemberNames())
            if (document[name].isNull()) document.removeMember(name);
        platform::StorageService* service = Service();
        if (!service) {
            m_failed = true;
            return;
        }
        Upload upload{entry.key, std::move(snapshots)};
        // Uploads are not part of the pending count, so a stale reply has nothing to undo and no
        // second function is given.
        auto callback = Guarded([this, upload](const platform::StorageReply& r) { OnDataPost(r, upload); });
        const std::string text = json::WriteCompact(document);
        // Without a known id the document is inserted; OnDataPost then learns its id from the
        // reply, and the next upload updates it.
        if (!entry.documentId.empty()) {
            service->UpdateDocumentByDocId(m_databaseName, GroupName(entry.key), entry.documentId, text,
                                           std::move(callback));
        } else {
            service->InsertJsonDocument(m_databaseName, GroupName(entry.key), text, std::move(callback));
        }
    });
}

void CloudController::OnDataPost(const platform::StorageReply& reply, const Upload& upload) {
    if (!reply.Succeeded() || reply.documents.empty()) {
        // Not stored: the storages keep their needs-sync marks for the next run.
        m_failed = true;
        return;
    }
    std::string context;
    bool confirmed = false;
    // Guard takes the context by reference, so the text set inside the step is what a later
    // failure in it reports.
    Guard(context, "CloudController::OnDataPost", 525, 521, 529, [&] {
        SyncEntry& entry = GetEntryForResponse(reply);
        context = "Data has been sent: " + GroupName(entry.key);
        Json::Value root;
        // Leaves `confirmed` false, which counts as a failure below.
        if (!json::Parse(reply.documents.front().json, root) || !root.isObject()) return;
        entry.documentId = reply.documents.front().docId;
        const int32_t ts = static_cast<int32_t>(json::Member(root, kTimestampKey).asInt64());
        for (ISynchronizable* m : entry.members) {
            CloudStorage* s = m ? m->GetStorage() : nullptr;
            if (!s) continue;
            const SyncSnapshot* uploaded = nullptr;
            for (const auto& [storage, snapshot] : upload.snapshots)
                if (storage == s) uploaded = &snapshot;
            // A storage that was not part of this upload has nothing acknowledged.
            s->MarkSynchronized(ts, uploaded ? *uploaded : SyncSnapshot{});
        }
        // Uses the time stamped on the stored document, the same one the storages were given,
        // instead of the moment of the reply.
        StoreLastSync(ts);
        confirmed = true;
    });
    // An acknowledgement we cannot read confirms nothing: the data stay marked for the next run.
    if (!confirmed) m_failed = true;
}

bool CloudController::IsNewerVersion() const {
    for (const auto& [key, document] : m_conflicts) {
        const Json::Value& version = json::Member(document, kVersionKey);
        // The type is tested first because asInt throws on a value it cannot convert, such as an
        // object. A missing version does not count as newer.
        if (version.isConvertibleTo(Json::intValue) && !version.isNull() && version.asInt() > kDataVersion) return true;
    }
    return false;
}

// The answer to a conflict reported through m_onConflict, to be called once per key. Local data
// are uploaded and confirmed later by OnDataPost; cloud data come from the kept document and are
// applied at once, without another request.
void CloudController::ResumeSynchronization(SyncCollectionId key, bool useLocal) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    SyncEntry& entry = it->second;
    std::string context = "Resuming synchronization: {0} - ";
    StringUtils::ReplaceAll(context, "{0}", useLocal ? "local" : "cloud");
    context += GroupName(key);
    Guard(context, "CloudController::ResumeSynchronization", 403, 399, 407, [&] {
        if (useLocal) {
            PostLocalData(entry);
        } else {
            auto kept = m_conflicts.find(key);
            if (kept != m_conflicts.end()) {
                const Json::Value document = kept->second;
                for (ISynchronizable* m : entry.members)
                    if (m) m->OnCloudData(document);
            }
            for (ISynchronizable* m : entry.members)
                if (m) m->OnSynchronized();
            StoreLastSync(Now());
        }
    });
    // Outside the guarded step, so the conflict is dropped even if that step failed and cannot
    // hold back the completion handler.
    m_conflicts.erase(key);
    if (m_conflicts.empty()) RunCompletionHandler();
}

void CloudController::GetDocumentForIds(const std::string& collectionName, const std::vector<std::string>& ids,
                                        FeedCallback callback) {
    const int request = m_requestCounter;
    Guard("Feed documents from:" + collectionName, "CloudController::GetDocumentForIds", 554, 550, 558, [&] {
        platform::StorageService* service = Service();
        if (!service) return;
        // Stored before the request goes out, so a reply that comes at once finds its callback.
        // The request number is what joins the two in OnDataGet.
        m_feeds[request] = std::move(callback);
        // Answers for an earlier player are still another player's friends: deliver them alike.
        std::weak_ptr<char> alive = m_life.Watch();
        service->FindDocumentsByQuery(m_databaseName, collectionName, kOwnerKey, ids, request,
                                      [this, alive](const platform::StorageReply& r) {
                                          if (!alive.expired()) OnDataGet(r);
                                      });
    });
    // Raised even when nothing was sent, so a number is not used for a second request.
    ++m_requestCounter;
}

void CloudController::OnDataGet(const platform::StorageReply& reply) {
    auto it = m_feeds.find(reply.requestNumber);
    if (it == m_feeds.end()) return;
    FeedCallback callback = std::move(it->second);
    // Erased before the callback runs: a second reply with this number is ignored, and the
    // callback may start a new request that changes the map.
    m_feeds.erase(it);
    // With no answer the callback is dropped without being called.
    if (reply.httpStatus == platform::cloud_status::kNoAnswer) return;
    Guard("Data for documents", "CloudController::OnDataGet", 606, 602, 610, [&] {
        std::vector<Json::Value> documents;
        for (const auto& doc : reply.documents) {
            Json::Value root;
            // Unreadable documents are left out, so the list can be shorter than the ids asked for
            // and its positions do not match them.
            if (json::Parse(doc.json, root)) documents.push_back(std::move(root));
        }
        if (callback) callback(documents);
    });
}

// Kept in memory for the interval check and in the secure store for the next Init. Without a
// persister only the running program remembers it.
void CloudController::StoreLastSync(int64_t time) {
    m_lastSync = time;
    if (ISecurePersister* store = ISecurePersister::Instance())
        store->SetString(kLastSyncKey, std::to_string(static_cast<long long>(time)));
}

void CloudController::RunCompletionHandler() {
    if (m_onCompleted) m_onCompleted(*this);
}

}  // namespace game
