#pragma once
// Where the game keeps what it writes: --data-dir when given, else
// $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor.
#include <string>

namespace platform {

// Returns the folder (with a trailing '/'), creating it when missing. `overrideDir` wins when not empty.
// Returns an empty string when no folder can be made.
std::string ResolveDataFolder(const std::string& overrideDir);

// Creates a folder and its parents (mode 0700). Returns false when it cannot.
bool MakeFolders(const std::string& path);

}  // namespace platform
