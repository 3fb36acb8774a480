#pragma once
// The folder the game writes its save files to (the data folder), ending in "/". The
// application sets it once at launch, before any save file is loaded; setting it also makes it
// the engine's writable path. While it is empty, save files are neither read nor written.
#include <string>

namespace game {

const std::string& GetWritableFolder();
void SetWritableFolder(const std::string& folder);

}  // namespace game
