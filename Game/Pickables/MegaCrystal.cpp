/*
 * Registers the mega crystal at static initialisation and, on collection, credits a whole batch of
 * crystals to the run at once.
 */
#include "Game/Pickables/MegaCrystal.h"

#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

bool MegaCrystal::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<MegaCrystal>(kKind),
                                                 {"megacrystal", "ultra", "mega"}, nullptr);
}

void MegaCrystal::OnCollected() {
    UltraPickable::OnCollected();
    // An upgrade count of 2 gives 20 * 2 + 100 = 140.
    m_amount = 20 * Inventory::Instance().GetCount(ProductUpgradeMegaCrystal) + 100;
    // An ordinary Crystal passes false for the first two flags.
    RunStatistics::Instance().AddCrystals(m_amount, true, true, true);
}

namespace {
const bool registered = MegaCrystal::Register();
}  // namespace

}  // namespace game
