#include "Game/Settings/Persister.h"

#include <set>
#include <stdexcept>
#include <unistd.h>

#include "Engine/Base/ProgramState.h"
#include "Engine/Files/AtomicFile.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/SaveBatch.h"
#include "Game/Settings/SaveCheck.h"
#include "Game/Settings/SaveWriter.h"
#include "Game/Settings/SecureSettings.h"
#include "Game/Settings/WritableFolder.h"

namespace game {
namespace {

constexpr const char* kDigestPrefix = "persister_hash_";
constexpr const char* kPendingSuffix = ".pending";
constexpr const char* kDamagedSuffix = ".damaged";

// From the main thread at once; from the writer's thread on the main thread's next frame.
void Report(const std::string& reason, const std::string& context, const char* function, int line) {
    SaveWriter::Report(reason, context, function, line);
}

// What the player was told once, for the process.
struct ToldOnce {
    unsigned missingDigestsFor = 0;  // the store generation already told about, 0: none
    std::set<std::string> notAFile;  // the paths told about, while they stay so
};

ToldOnce& Told() {
    static ToldOnce told;
    return told;
}

const bool kResetRegistered =
    engine::ProgramState::AddReset("saves: told once", engine::StateScope::kProcess, [] { Told() = ToldOnce(); });

// A file that is there with no digest recorded for it means the secure store was lost, replaced or
// unreadable: then every saved file fails alike, and the player gets one message, not one a file.
// True the first time for the store in use.
bool FirstFileWithoutDigest() {
    unsigned& reportedFor = Told().missingDigestsFor;
    const unsigned generation = ISecurePersister::InstanceGeneration() + 1;
    if (reportedFor == generation) return false;
    reportedFor = generation;
    return true;
}

// Something other than a file where a save goes (a folder, a named pipe, a device) is never read,
// written over or set aside: the player is told once what it is (again if it comes back after it
// was moved away), and nothing is saved there.
// True when `path` is such a thing.
bool IsNotAFile(const std::string& path, const std::string& context, const char* function, int line) {
    std::set<std::string>& told = Told().notAFile;
    const std::string kind = engine::NonFileKind(path, true);
    if (kind.empty()) {
        told.erase(path);
        return false;
    }
    if (told.insert(path).second)
        Report(path + " is " + kind + ", not a saved file: it was left as it is, and nothing is saved there until it "
                                      "is moved away",
               context, function, line);
    return true;
}

}  // namespace

Persister::Persister(std::string fileName) : m_fileName(std::move(fileName)) {}

Persister::~Persister() = default;

std::string Persister::GetString(const std::string& name, const std::string& fallback) const {
    const ValueData<std::string>* entry = Find<std::string>(name);
    return entry ? entry->GetValue() : fallback;
}

std::string Persister::GetFileNameInFolder() const {
    std::string name = m_fileName;
    if (m_index > 0) {
        const std::string digits = StringUtils::IntToStringPadded(m_index, 0);
        const size_t dot = name.find('.');
        if (dot != std::string::npos && dot >= 1) {
            name.insert(dot, digits);
        } else {
            name += digits;
        }
    }
    return name;
}

std::string Persister::GetFilePath() const {
    return StringUtils::PathJoin(GetWritableFolder(), GetFileNameInFolder());
}

bool Persister::PathIsNotAFile() const { return !engine::NonFileKind(GetFilePath(), true).empty(); }

std::string Persister::GetDigestKey() const { return kDigestPrefix + GetFileNameInFolder(); }

std::string Persister::GetFullPathDigestKey() const { return kDigestPrefix + GetFilePath(); }

std::string Persister::Serialize() const {
    std::string bytes;
    PersistentData::WriteInt32(bytes, static_cast<int32_t>(m_entries.size()));
    for (const auto& [name, entry] : m_entries) {
        PersistentData::WriteString(bytes, name);
        entry->Write(bytes);
    }
    return bytes;
}

void Persister::Save() {
    const std::string context = "Saving " + m_fileName;
    if (GetWritableFolder().empty()) {
        Report("no writable folder set", context, "Persister::Save", __LINE__);
        return;
    }
    const std::string path = GetFilePath();
    if (IsNotAFile(path, context, "Persister::Save", __LINE__)) return;
    const std::string bytes = Serialize();
    const std::string digestKey = GetDigestKey();
    // A batch writes at once and commits at its end; otherwise the writer, when it runs, writes
    // and syncs the file off the main thread.
    if (SaveWriter::Running() && !SaveBatch::HoldsStore() && !SaveWriter::OnWriterThread()) {
        std::string queued;
        if (SaveWriter::Queued(path, queued)) {
            if (queued == bytes) return;
        } else {
            std::string notSaved;
            if (!engine::FileExists(path + kPendingSuffix) && IsSaved(path, bytes, digestKey, notSaved)) return;
        }
        SaveWriter::Add(path, bytes, [path, digestKey, context](const std::string& content) {
            Write(path, content, digestKey, context, false);
        });
        return;
    }
    // What is on disk already is this content under its recorded digest: writing it again would
    // only cost syncs (start-up saves and backs up every collection it loads).
    std::string notSaved;
    if (!engine::FileExists(path + kPendingSuffix) && IsSaved(path, bytes, digestKey, notSaved)) return;
    Write(path, bytes, digestKey, context, SaveBatch::HoldsStore());
}

void Persister::Write(const std::string& path, const std::string& bytes, const std::string& digestKey,
                      const std::string& context, bool batched) {
    const std::string pending = path + kPendingSuffix;
    // In a batch the folder is flushed once for all its files, before the held store is written.
    engine::AtomicWriteOptions options;
    options.syncFolder = !batched;
    std::string error;
    if (!engine::WriteFileAtomically(pending, bytes, options, &error)) {
        Report(error, context, "Persister::Save", __LINE__);
        return;
    }
    // The digest is recorded before the new content replaces the old file, so an interrupted
    // save leaves either the old file (its digest then differs from the pending file's) or a
    // pending file that the next load finishes renaming.
    if (ISecurePersister* store = ISecurePersister::Instance()) {
        if (!store->SetString(digestKey, engine::DigestOf(bytes))) {
            // Renamed over the old file, the new content would fail its check at the next load
            // and take the old content down with it.
            ::unlink(pending.c_str());
            Report("the digest could not be recorded; the previous file stays", context, "Persister::Save", __LINE__);
            return;
        }
    }
    if (batched) {
        SaveBatch::AddRename(pending, path);
        return;
    }
    if (!engine::RenameDurably(pending, path, &error)) Report(error, context, "Persister::Save", __LINE__);
}

void Persister::Load() {
    if (GetWritableFolder().empty()) return;
    const std::string context = "Loading " + m_fileName;
    const std::string path = GetFilePath();
    if (IsNotAFile(path, context, "Persister::Load", __LINE__)) return;
    const std::string pending = path + kPendingSuffix;
    std::string stored = SecureSettings::GetString(GetDigestKey());
    if (stored.empty()) stored = SecureSettings::GetString(GetFullPathDigestKey());  // saved by an earlier version

    // A save the writer has not made yet: its content is what this file holds now.
    std::string queued;
    if (SaveWriter::Queued(path, queued)) {
        m_loadFoundNoDigest = false;
        ReadEntries(queued);
        return;
    }

    // A batch still open holds this file's new content in its pending file, not yet committed.
    const std::string batchPending = SaveBatch::PendingOf(path);
    if (batchPending.empty() && engine::FileExists(pending)) {
        std::string bytes;
        std::string error;
        if (!stored.empty() && engine::ReadStoredFile(pending, bytes) == engine::ReadResult::Read &&
            engine::DigestOf(bytes) == stored) {
            if (!engine::RenameDurably(pending, path, &error)) Report(error, context, "Persister::Load", __LINE__);
        } else {
            ::unlink(pending.c_str());  // an interrupted save: the old file still holds
        }
    }

    const std::string source = batchPending.empty() ? path : batchPending;
    std::string bytes;
    const engine::ReadResult read = engine::ReadStoredFile(source, bytes);
    if (read == engine::ReadResult::Missing) return;  // no file yet: keep the defaults
    if (read == engine::ReadResult::Failed) {
        Report("cannot read " + path, context, "Persister::Load", __LINE__);
        return;
    }

    // The damaged file is kept aside, never over an earlier copy, then the entries (unchanged by
    // the failed load) are written over it, so that the next start finds a good file instead of
    // reporting this one again. The copy's name, or empty when none could be kept (reported).
    m_loadFoundNoDigest = false;
    const bool tooLarge = read == engine::ReadResult::TooLarge;
    auto setAside = [&](const std::string& reason) {
        std::string error;
        // A file too large to be a save is never read: it keeps its bytes under a second name.
        const std::string copy = engine::KeepCopyAside(source, kDamagedSuffix, tooLarge ? nullptr : &bytes, &error);
        if (copy.empty()) Report(reason + "; no copy could be kept: " + error, context, "Persister::Load", __LINE__);
        return copy;
    };
    auto keepDamagedCopy = [&](const std::string& reason) {
        const std::string copy = setAside(reason);
        if (copy.empty()) return;  // nothing is written over the only copy
        Report(reason + "; a copy was kept as " + copy, context, "Persister::Load", __LINE__);
        Save();
    };

    if (tooLarge) {
        keepDamagedCopy(path + " is larger than any save (over " + std::to_string(engine::kStoredFileLimit >> 20) +
                        " MB)");
        return;
    }
    if (engine::DigestOf(bytes) != stored) {
        if (stored.empty()) {
            m_loadFoundNoDigest = true;
            const std::string copy = setAside(path + " has no recorded digest");
            if (copy.empty()) return;
            if (FirstFileWithoutDigest())
                Report("the secure store holds no digest of the saved files (secure_store.dat was lost, replaced "
                       "or cannot be read): the saved files cannot be trusted and were set aside (" + path + " as " +
                           copy + ", the others likewise as <file>.damaged, or .damaged.1 and on when an earlier "
                           "copy is there; the README says how to get them back)",
                       "Checking the saved files", "Persister::Load", __LINE__);
            Save();
        } else {
            keepDamagedCopy(path + " does not match its digest");
        }
        return;
    }

    if (const char* fault = ReadEntries(bytes)) keepDamagedCopy(path + fault);
}

const char* Persister::ReadEntries(std::string_view content) {
    int32_t offset = 0;
    int32_t count = 0;
    if (!PersistentData::ReadInt32(content, offset, count)) return " is too short";
    if (count <= 0) return nullptr;

    // Keep the current values so that content that cannot be parsed changes nothing.
    std::map<std::string, std::string> backup;
    for (const auto& [name, entry] : m_entries) entry->Write(backup[name]);

    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        bool ok = PersistentData::ReadString(content, offset, name);
        auto it = ok ? m_entries.find(name) : m_entries.end();
        if (ok && it == m_entries.end()) return nullptr;  // a value this build no longer registers: stop here
        if (ok) ok = it->second->Read(content, offset);
        if (!ok) {
            for (auto& [entryName, entry] : m_entries) {
                int32_t at = 0;
                entry->Read(backup[entryName], at);
            }
            return " cannot be parsed";
        }
    }
    return nullptr;
}

}  // namespace game
