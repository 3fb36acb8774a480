/*
 * Ties a riding goblin to his carriage: he floats without gravity, passes through the seat's
 * platform and hands blows on through PassBlow.
 */
#include "Game/Bosses/CarriageGoblin.h"

#include <stdexcept>
#include <string>

#include "Game/Bosses/GoblinCarriage.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {

void CarriageGoblin::AttachTo(GoblinCarriage* owner, int hitPoints) {
    m_owner = owner;
    m_hitPoints = m_maxHitPoints = hitPoints;
    if (b2Body* body = GetBody()) body->SetGravityScale(0.0f);
}

// Box2D enables a contact again at each step, so it must be switched off here every time, after
// the base has handled it.
void CarriageGoblin::OnPreSolve(PhxEntity* other, b2Contact* contact) {
    Goblin::OnPreSolve(other, contact);
    // He sits on the seat's platform without being pushed off it.
    if (m_owner != nullptr && other != nullptr && contact != nullptr && other == m_owner->GetPlatform())
        contact->SetEnabled(false);
}

// The base version is not called, so his own hit points are not lowered here.
void CarriageGoblin::OnDamaged(int damage, bool) {
    if (m_owner == nullptr) {
        const std::string role = Role();
        ReportErrorToPlatform(std::logic_error("the carriage of the " + role + " goblin is gone"),
                              "A blow on the " + role + " goblin", "CarriageGoblin::OnDamaged", __LINE__);
        return;
    }
    PassBlow(damage);
}

}  // namespace game
