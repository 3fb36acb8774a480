#include "Game/Utils/GameVersion.h"

// The build passes the revision it was made from (the number of commits behind it); a build
// from sources without their history says 0.
#ifndef QUILL_REVISION
#define QUILL_REVISION "0"
#endif

namespace game {
const char* GameVersion() { return "0.1." QUILL_REVISION; }
}  // namespace game
