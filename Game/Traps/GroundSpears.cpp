/*
 * Hands the SpringTrap base a constant look record and adds no behaviour of its own; the trap kind
 * enters the factory during static initialisation.
 */
#include "Game/Traps/GroundSpears.h"

namespace game {
namespace {

const SpringTrapLook kLook{GroundSpears::kFigure, "pikes", {0.0f, 10.0f}, {0.9f, 0.15f}, {0.0f, 0.0f},
                           "spear_hit", 1, "_blood.png", false};

}  // namespace

GroundSpears::GroundSpears(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context)
    : SpringTrap(descriptor, context, kLook) {}

bool GroundSpears::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<GroundSpears>(kKind), {"groundspears", "ground"},
                                             nullptr);
}

namespace {
// Initialising this constant is what runs Register.
const bool registered = GroundSpears::Register();
}  // namespace

}  // namespace game
