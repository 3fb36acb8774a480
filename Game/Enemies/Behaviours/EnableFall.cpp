/*
 * Measures the drop from the body height stored on entry.
 */
#include "Game/Enemies/Behaviours/EnableFall.h"

#include "Game/Enemies/Enemy.h"

namespace game {

void EnableFall::OnEnter(const std::shared_ptr<void>&) {
    if (b2Body* body = m_owner->GetBody()) m_startHeight = body->GetPosition().y;
}

int EnableFall::Update(float) {
    if (!m_owner->CanFall()) return 0;
    b2Body* body = m_owner->GetBody();
    if (body == nullptr) return 0;
    // Entered at 3.0 m, the enemy falls once below 2.8 m; a rise gives a negative difference.
    if (m_startHeight - body->GetPosition().y > Drop) {
        m_owner->SetState(CharStateFall);
        return 1;
    }
    return 0;
}

}  // namespace game
