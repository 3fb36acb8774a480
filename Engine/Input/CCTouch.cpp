/*
 * Stores touch positions in view coordinates and converts them through the director on each
 * request.
 */
#include "Engine/Input/CCTouch.h"

#include "Engine/Director/CCDirector.h"

namespace engine {

CCPoint CCTouch::getLocation() const { return CCDirector::sharedDirector()->convertToGL(m_point); }
CCPoint CCTouch::getPreviousLocation() const { return CCDirector::sharedDirector()->convertToGL(m_prevPoint); }
CCPoint CCTouch::getStartLocation() const { return CCDirector::sharedDirector()->convertToGL(m_startPoint); }

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
    if (!m_startPointCaptured) {
        m_startPoint = m_point;
        // Without this the first previous position would be (0, 0), and getDelta would report a
        // jump instead of no movement.
        m_prevPoint = m_point;
        m_startPointCaptured = true;
    }
}

}  // namespace engine
