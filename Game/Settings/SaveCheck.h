#pragma once
// Whether a save really reached the disk: the file holds exactly the bytes written and the secure
// store holds their digest (without which the next load would refuse the file). A write still
// queued to the save writer counts as made with the bytes it was given.
#include <string>

namespace game {

// On failure `why` says what is missing.
bool IsSaved(const std::string& path, const std::string& bytes, const std::string& digestKey, std::string& why);

}  // namespace game
