#include "Game/Settings/SaveBatch.h"

#include <stdexcept>
#include <unistd.h>
#include <utility>

#include "Engine/Base/ProgramState.h"
#include "Engine/Files/AtomicFile.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Settings/ISecurePersister.h"

namespace game {
namespace {

struct Rename {
    std::string pending, path;
};

struct BatchState {
    int depth = 0;
    ISecurePersister* store = nullptr;  // held by the batch
    unsigned generation = 0;            // the store's, when the batch opened
    std::vector<Rename> renames;
};

BatchState& State() {
    static BatchState state;
    return state;
}

// A batch is a scope, so none is open between tests unless a test leaked one: its depth, store
// and renames would reach the next.
const bool kResetRegistered =
    engine::ProgramState::AddReset("saves: open batch", engine::StateScope::kProcess, [] { State() = BatchState(); });

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void Report(const std::string& reason) {
    ReportErrorToPlatform(std::runtime_error(reason), "Saving a batch of files", "SaveBatch::Commit", __LINE__);
}

}  // namespace

SaveBatch::SaveBatch() {
    BatchState& state = State();
    if (state.depth++ > 0) return;
    state.store = ISecurePersister::Instance();
    state.generation = ISecurePersister::InstanceGeneration();
    if (state.store != nullptr) state.store->BeginUpdate();
}

SaveBatch::~SaveBatch() {
    if (--State().depth == 0) Commit();
}

bool SaveBatch::HoldsStore() {
    const BatchState& state = State();
    return state.depth > 0 && state.store != nullptr && state.store == ISecurePersister::Instance() &&
           state.generation == ISecurePersister::InstanceGeneration();
}

void SaveBatch::AddRename(const std::string& pending, const std::string& path) {
    for (const Rename& rename : State().renames)
        if (rename.path == path) return;
    State().renames.push_back(Rename{pending, path});
}

std::string SaveBatch::PendingOf(const std::string& path) {
    if (!HoldsStore()) return std::string();
    for (const Rename& rename : State().renames)
        if (rename.path == path) return rename.pending;
    return std::string();
}

void SaveBatch::Commit() {
    BatchState& state = State();
    // A store replaced meanwhile took the held digests with it (the pointer may be gone).
    const bool held = state.store != nullptr && state.generation == ISecurePersister::InstanceGeneration();
    ISecurePersister* store = state.store;
    state.store = nullptr;
    std::vector<Rename> renames = std::move(state.renames);
    state.renames.clear();

    // One file per folder stands for it when the folder is flushed.
    std::vector<std::string> folders, flushed;
    for (const Rename& rename : renames) {
        const std::string folder = FolderOf(rename.path);
        bool known = false;
        for (const std::string& f : folders) known = known || f == folder;
        if (known) continue;
        folders.push_back(folder);
        flushed.push_back(rename.path);
    }
    // The pending files' names reach the disk before the digests that commit them.
    for (const std::string& path : flushed)
        if (!engine::FlushFolderOf(path)) Report("cannot flush the folder of " + path);

    bool committed = false;
    if (held) {
        committed = store->EndUpdate();
    } else if (!renames.empty()) {
        Report("the secure store was replaced while files were being saved; their new content was dropped");
    }
    if (!committed) {
        // The digests did not reach the disk: the old files, which they still describe, stay.
        for (const Rename& rename : renames) ::unlink(rename.pending.c_str());
        return;
    }
    // The renames are left unflushed: the digests are on disk, so a rename lost with the power is
    // finished by the next load, as one that failed here is.
    for (const Rename& rename : renames) {
        std::string error;
        if (!engine::RenameFile(rename.pending, rename.path, &error)) Report(error);
    }
}

}  // namespace game
