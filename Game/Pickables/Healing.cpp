/*
 * Registers the healing pickable at static initialisation; on collection it heals the hero and
 * queues the gain for the HUD.
 */
#include "Game/Pickables/Healing.h"

#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

bool Healing::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<Healing>(kKind), {"healing", "ultra"},
                                                 nullptr);
}

void Healing::OnCollected() {
    UltraPickable::OnCollected();
    const int heal = 20 * Inventory::Instance().GetCount(ProductUpgradeHealing) + 50;
    // An upgrade count of 2 asks for 20 * 2 + 50 = 90, but m_amount keeps what Heal returns, the
    // health really gained.
    m_amount = RunStatistics::Instance().Heal(heal);
    if (m_amount >= 1) {
        // Without a current host the healing still counts and only the display is skipped.
        if (ILevelObjectHost* host = ILevelObjectHost::Current()) host->QueueHudLife(m_amount);
    }
}

namespace {
const bool registered = Healing::Register();
}  // namespace

}  // namespace game
