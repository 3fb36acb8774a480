#include "Game/Settings/SaveCheck.h"

#include "Engine/Files/AtomicFile.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/SaveBatch.h"
#include "Game/Settings/SaveWriter.h"

namespace game {

bool IsSaved(const std::string& path, const std::string& bytes, const std::string& digestKey, std::string& why) {
    // A save the writer has not made yet holds the file's content: a failure of its write is
    // reported when it happens.
    std::string queued;
    if (SaveWriter::Queued(path, queued)) {
        if (queued == bytes) return true;
        why = path + " was not written";
        return false;
    }
    std::string onDisk;
    // In an open batch the new content waits in its pending file until the batch commits.
    const std::string pending = SaveBatch::PendingOf(path);
    if (engine::ReadStoredFile(pending.empty() ? path : pending, onDisk) != engine::ReadResult::Read ||
        onDisk != bytes) {
        why = path + " was not written";
        return false;
    }
    ISecurePersister* store = ISecurePersister::Instance();
    if (!store) {
        why = "no secure store holds the digest of " + path;
        return false;
    }
    if (store->GetString(digestKey) != engine::DigestOf(bytes)) {
        why = "the digest of " + path + " was not recorded";
        return false;
    }
    return true;
}

}  // namespace game
