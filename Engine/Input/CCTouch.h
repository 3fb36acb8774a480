#pragma once
// One finger. Locations are design points; getLocation is in GL orientation (y up).
#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/CCGeometry.h"

namespace engine {

class CCTouch : public CCObject {
public:
    CCTouch() = default;

    int getID() const { return m_nId; }
    // Design points, y up.
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    CCPoint getDelta() const { return getLocation() - getPreviousLocation(); }
    // Design points, y down (as the view reports them).
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    // Sets the id and the location in view points (y down). The first call also sets the start.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

// The event object handed with touches (carries nothing).
class CCEvent : public CCObject {};

}  // namespace engine
