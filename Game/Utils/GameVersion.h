#pragma once
// The game's name and version as shown by --version and the about page.
namespace game {
inline constexpr const char* kGameName = "Quillmoor";
const char* GameVersion();
}  // namespace game
