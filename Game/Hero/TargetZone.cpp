/*
 * Hands out one shared, constant, value-initialised zone, built on first use.
 */
#include "Game/Hero/TargetZone.h"

namespace game {

const TargetZone& TargetZone::Default() {
    static const TargetZone zone{};
    return zone;
}

}  // namespace game
