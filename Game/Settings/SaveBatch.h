#pragma once
// Saves made while a batch is open share their syncs. Each save still writes its new content to
// "<file>.pending" and flushes it at once, and records the content's digest in the secure store;
// but the store is held, so it is written once, when the last batch closes, and only then are the
// pending files renamed over the old ones. Until the store is written nothing is committed: after
// a crash the next load drops the pending files and finds the old files with their old digests.
// Once it is written every save of the batch is committed (a load finishes a rename left undone).
// Loads and save checks within the batch see the pending content.
//
// Start-up opens one around the initialisation of its services, which load, back up and save
// every collection.
#include <string>
#include <vector>

namespace game {

class SaveBatch {
public:
    SaveBatch();
    // The outermost batch commits.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // True while a batch is open and holds the secure store in use: a save may then leave its
    // folder unflushed and its rename to the batch.
    static bool HoldsStore();
    // A save of the batch wrote `pending` and recorded its digest: renamed over `path` on commit.
    static void AddRename(const std::string& pending, const std::string& path);
    // The pending file that holds the batch's new content of `path`, or empty.
    static std::string PendingOf(const std::string& path);

private:
    static void Commit();
};

}  // namespace game
