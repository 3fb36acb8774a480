/*
 * Registers the bonus-score pickable with the factory at static initialisation and, on collection,
 * turns the owned upgrade count into points for the run.
 */
#include "Game/Pickables/ExtraScore.h"

#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

bool ExtraScore::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<ExtraScore>(kKind),
                                                 {"extrascore", "ultra"}, nullptr);
}

void ExtraScore::OnCollected() {
    UltraPickable::OnCollected();
    // With an upgrade count of 3 this is 50 * 3 + 200 = 350; each collection overwrites the last
    // amount.
    m_amount = 50 * Inventory::Instance().GetCount(ProductUpgradeExtraScore) + 200;
    RunStatistics::Instance().AddBonusScore(m_amount);
    RunStatistics::Instance().UpdateScore(true);
}

namespace {
const bool registered = ExtraScore::Register();
}  // namespace

}  // namespace game
