/*
 * Adds tier-4 crystals to the pickable factory at static initialisation; what they do when
 * collected comes from Crystal unchanged.
 */
#include "Game/Pickables/CrystalTier4.h"

#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickableKindCreator.h"

namespace game {

bool CrystalTier4::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<CrystalTier4>(kKind), {kName}, nullptr);
}

namespace {
const bool registered = CrystalTier4::Register();
}  // namespace

}  // namespace game
