/*
 * Registers a creator for tier-3 crystals with the pickable factory as a side effect of
 * initialising a file-local constant.
 */
#include "Game/Pickables/CrystalTier3.h"

#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickableKindCreator.h"

namespace game {

bool CrystalTier3::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<CrystalTier3>(kKind), {kName}, nullptr);
}

namespace {
const bool registered = CrystalTier3::Register();
}  // namespace

}  // namespace game
