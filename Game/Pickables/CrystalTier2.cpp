/*
 * Makes tier-2 crystals available from the pickable factory by kind and name, through a
 * registration run at static initialisation.
 */
#include "Game/Pickables/CrystalTier2.h"

#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickableKindCreator.h"

namespace game {

bool CrystalTier2::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<CrystalTier2>(kKind), {kName}, nullptr);
}

namespace {
const bool registered = CrystalTier2::Register();
}  // namespace

}  // namespace game
