/*
 * Holds the point and rectangle operations that are not inline: angles, rotation, tolerant
 * comparison and hit tests.
 */
#include "Engine/Geometry/CCGeometry.h"

#include <cmath>

namespace engine {

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

bool CCPoint::fuzzyEquals(const CCPoint& r, float variance) const {
    return x - variance <= r.x && r.x <= x + variance && y - variance <= r.y && r.y <= y + variance;
}

float CCPoint::getAngle() const { return std::atan2(y, x); }

// Moves the pivot to the origin, rotates, then moves back: (2, 0) about (1, 0) by 90 degrees goes
// through (1, 0) and (0, 1) to about (1, 1).
CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const {
    CCPoint r = *this - pivot;
    float c = std::cos(angle), s = std::sin(angle);
    return CCPoint(r.x * c - r.y * s, r.x * s + r.y * c) + pivot;
}

CCPoint CCPoint::forAngle(float a) { return CCPoint(std::cos(a), std::sin(a)); }

bool CCRect::containsPoint(const CCPoint& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

}  // namespace engine
