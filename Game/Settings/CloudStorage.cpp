#include "Game/Settings/CloudStorage.h"

#include <stdexcept>

#include "Engine/Files/AtomicFile.h"
#include "Game/Settings/CloudCollectionBackup.h"
#include "Game/Settings/SaveCheck.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/JsonCompat.h"
#include "Platform/Clock.h"

namespace game {
namespace {

constexpr const char* kDataEntry = "data";
constexpr const char* kTimeEntry = "ts";
constexpr const char* kLoadFunction = "CloudStorage::LoadLocal";

}  // namespace

CloudStorage::CloudStorage(std::string fileName) : Persister(std::move(fileName)) {
    AddValue<std::string>(kDataEntry, "");
    AddValue<int32_t>(kTimeEntry, 0);
}

ICloudCollection* CloudStorage::AddCollection(std::unique_ptr<ICloudCollection> collection) {
    if (!collection) return nullptr;
    const std::string name = collection->GetName();
    if (m_collections.count(name)) return nullptr;  // the new one is destroyed here
    ICloudCollection* stored = collection.get();
    m_collections.emplace(name, std::move(collection));
    return stored;
}

ICloudCollection* CloudStorage::GetCollection(const std::string& name) const {
    auto it = m_collections.find(name);
    return it != m_collections.end() ? it->second.get() : nullptr;
}

void CloudStorage::LoadLocal() {
    std::string context = "Loading data from storage";
    bool restored = false;
    try {
        // A save leaves only its own entries registered: register both again before reading.
        m_entries.clear();
        AddValue<std::string>(kDataEntry, "");
        AddValue<int32_t>(kTimeEntry, 0);
        Load();
        // Something other than a file in its place (said once by Load): the collections come
        // back from their last good copies, and nothing is written there.
        if (PathIsNotAFile()) {
            RestoreAll();
            return;
        }
        m_timestamp = GetValue<int32_t>(kTimeEntry);

        Json::Value root;
        if (!json::Parse(GetString(kDataEntry, ""), root)) {
            // No file is a first start. A file that is there but gave no data failed its digest or
            // does not parse: its collections come back from their last good copies.
            if (!engine::FileExists(GetFilePath())) return;
            if (LoadFoundNoDigest()) {  // the lost secure store was reported once, for every file
                RestoreAll();
                SaveLocal(true);
                return;
            }
            throw std::runtime_error(GetFilePath() + " holds no readable data; collections restored from backups");
        }
        if (!root.isObject()) throw std::runtime_error(GetFilePath() + " does not hold collections");
        for (const auto& name : root.getMemberNames()) {
            context = "Loading collection: " + name;
            auto it = m_collections.find(name);
            if (it == m_collections.end()) continue;
            ICloudCollection& collection = *it->second;
            try {
                collection.Load(root[name]);
                BackupCollection(collection);
            } catch (const char* message) {
                ReportErrorToPlatform(std::runtime_error(message), context, kLoadFunction, 43);
                RestoreCollection(collection);
                restored = true;
            } catch (const std::exception& e) {
                ReportErrorToPlatform(e, context, kLoadFunction, 48);
                RestoreCollection(collection);
                restored = true;
            } catch (...) {
                ReportErrorToPlatform(std::runtime_error("unknown failure"), context, kLoadFunction, 48);
                RestoreCollection(collection);
                restored = true;
            }
        }
    } catch (const std::exception& e) {
        ReportErrorToPlatform(e, context, kLoadFunction, 57);
        RestoreAll();
        restored = true;
    } catch (const char* message) {
        ReportErrorToPlatform(std::runtime_error(message), context, kLoadFunction, 62);
        RestoreAll();
        restored = true;
    } catch (...) {
        ReportErrorToPlatform(std::runtime_error("unknown failure"), context, kLoadFunction, 67);
        RestoreAll();
        restored = true;
    }
    // What came back from the backups is written over the file it replaced, so that the next
    // start loads it without reporting the same damage again.
    if (restored) SaveLocal(true);
}

bool CloudStorage::SaveLocal(bool force) {
    bool needed = force;
    for (const auto& [name, c] : m_collections) needed = needed || c->IsDirty() || c->NeedsSync();
    if (!needed) return true;

    m_entries.clear();
    if (m_timestamp > 0) AddValue<int32_t>(kTimeEntry, m_timestamp);
    Json::Value data;
    for (const auto& [name, c] : m_collections) {
        Json::Value object;
        c->Save(object);
        if (!object.isNull()) data[name] = object;
    }
    if (!data.isNull()) AddValue<std::string>(kDataEntry, json::WriteCompact(data));
    if (!SaveAndVerify()) return false;  // flags stay raised: the next save tries again
    for (const auto& [name, c] : m_collections) c->ResetDirty();
    return true;
}

bool CloudStorage::SaveAndVerify() {
    const std::string bytes = Serialize();
    Save();
    if (PathIsNotAFile()) return false;  // Save has said so, once
    std::string why;
    if (IsSaved(GetFilePath(), bytes, GetDigestKey(), why)) return true;
    ReportErrorToPlatform(std::runtime_error(why), "Saving " + m_fileName, "CloudStorage::SaveLocal", __LINE__);
    return false;
}

bool CloudStorage::NeedsSync() const {
    for (const auto& [name, c] : m_collections)
        if (c->NeedsSync()) return true;
    return false;
}

void CloudStorage::Clear() {
    for (const auto& [name, c] : m_collections) c->Clear();
}

void CloudStorage::SaveTo(Json::Value& document) const {
    for (const auto& [name, c] : m_collections) {
        Json::Value object;
        c->Save(object);
        document[name] = object;
    }
}

SyncSnapshot CloudStorage::Snapshot() const {
    SyncSnapshot snapshot;
    for (const auto& [name, c] : m_collections) snapshot[name] = c->ChangeCount();
    return snapshot;
}

void CloudStorage::MarkSynchronized(int32_t timestamp) { MarkSynchronized(timestamp, Snapshot()); }

void CloudStorage::MarkSynchronized(int32_t timestamp, const SyncSnapshot& uploaded) {
    for (const auto& [name, c] : m_collections) {
        auto it = uploaded.find(name);
        // A collection changed while its upload was in flight still has something to send.
        if (it != uploaded.end() && it->second == c->ChangeCount()) c->ResetNeedsSync();
    }
    m_timestamp = timestamp;
    SaveLocal(true);
}

void CloudStorage::ReplaceFrom(const Json::Value& document) {
    Json::Value before;
    SaveTo(before);
    try {
        for (const auto& [name, c] : m_collections) c->Replace(json::Member(document, name.c_str()));
    } catch (...) {
        // Take all of the document or none of it.
        for (const auto& [name, c] : m_collections) {
            c->Clear();
            c->Load(before[name]);
        }
        throw;
    }
    for (const auto& [name, c] : m_collections) c->ResetNeedsSync();
    m_timestamp = static_cast<int32_t>(platform::Clock().Now());
    SaveLocal(true);
}

void CloudStorage::BackupCollection(ICloudCollection& collection) { CloudCollectionBackup(collection).Backup(); }

void CloudStorage::RestoreCollection(ICloudCollection& collection) { CloudCollectionBackup(collection).Restore(); }

void CloudStorage::RestoreAll() {
    for (const auto& [name, c] : m_collections) RestoreCollection(*c);
}

}  // namespace game
