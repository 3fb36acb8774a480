#include "Game/Utils/GameVersion.h"

namespace game {
const char* GameVersion() { return "0.1.0"; }
}  // namespace game
