#pragma once
// Where the game keeps what it writes: --data-dir when given, else
// $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor.
#include <string>

namespace platform {

// Returns the folder (with a trailing '/'), creating it (mode 0700) when missing. `overrideDir` wins
// when not empty. Returns an empty string when no folder can be made, with the path and the reason
// in `why`.
std::string ResolveDataFolder(const std::string& overrideDir, std::string* why = nullptr);

// A warning for a data folder that other users may look into (its files are private, but their
// names and sizes show); "" for a folder only its owner may open.
std::string OpenFolderWarning(const std::string& folder);

// Creates a folder and its parents (mode 0700). Returns false when it cannot.
bool MakeFolders(const std::string& path);

// Removes what saves interrupted by a crash or a kill left in `folder`: regular files named as the
// game's atomic writes name their temporaries ("<file>.tmp.XXXXXX", six letters or digits). Call it
// holding the folder's lock (DataFolderLock) before this run saves anything: then no other game
// writes there, and every temporary is an earlier run's, however recent. Returns how many were
// removed.
int RemoveStaleTemporaries(const std::string& folder);

// Makes a file that others must not read private before a library opens it: created empty with
// mode 0600 when missing, an existing one loses group and other access. Returns false when it cannot.
bool MakePrivateFile(const std::string& path);

}  // namespace platform
