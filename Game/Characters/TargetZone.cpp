/*
 * Holds one shared, constant zone, built on the first call.
 */
#include "Game/Characters/TargetZone.h"

namespace game {

const TargetZone& TargetZone::Default() {
    static const TargetZone zone{};
    return zone;
}

}  // namespace game
