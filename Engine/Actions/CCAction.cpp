/*
 * Default action behaviour: starting records the target, stepping does nothing, and stopping
 * clears the current target but keeps the original.
 */
#include "Engine/Actions/CCAction.h"

namespace engine {

void CCAction::startWithTarget(CCNode* target) {
    m_pOriginalTarget = m_pTarget = target;
}

void CCAction::stop() { m_pTarget = nullptr; }

void CCAction::step(float dt) {}

}  // namespace engine
