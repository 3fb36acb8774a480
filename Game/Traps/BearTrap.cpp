/*
 * Hands the bear trap's fixed look to SpringTrap and registers its creator with TrapFactory during
 * static initialisation.
 */
#include "Game/Traps/BearTrap.h"

namespace game {
namespace {

const SpringTrapLook kLook{BearTrap::kFigure, "beartrap", {0.0f, 0.0f}, {1.2f, 0.18f}, {0.1f, 0.0f},
                           "bear_trap_hit", 2, "_Blood.png", true};

}  // namespace

BearTrap::BearTrap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context)
    : SpringTrap(descriptor, context, kLook) {}

bool BearTrap::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<BearTrap>(kKind), {"beartrap", "ground"}, nullptr);
}

namespace {
// Defined after kLook in this unit, so the look is initialised before the creator is registered.
const bool registered = BearTrap::Register();
}  // namespace

}  // namespace game
