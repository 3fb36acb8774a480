/*
 * Enters the tier-1 crystal in the pickable factory during static initialisation, so no other code
 * has to call Register.
 */
#include "Game/Pickables/CrystalTier1.h"

#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickableKindCreator.h"

namespace game {

bool CrystalTier1::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<CrystalTier1>(kKind), {kName}, nullptr);
}

namespace {
const bool registered = CrystalTier1::Register();
}  // namespace

}  // namespace game
