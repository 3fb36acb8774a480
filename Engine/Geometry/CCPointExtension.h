/*
 * Offers point arithmetic as free functions, mostly thin forwards to the CCPoint operators and
 * methods, so both styles give the same results. Clamping, interpolation and the angle between two
 * vectors are worked out here. Arguments are left unchanged and results come back by value.
 */
#pragma once
// The ccp* free functions on points (angles in radians).
#include <cfloat>
#include <cmath>

#include "Engine/Geometry/CCGeometry.h"

namespace engine {

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint ccpNeg(const CCPoint& v) { return -v; }
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpMult(const CCPoint& v, float s) { return v * s; }
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) { return (a + b) * 0.5f; }
inline float ccpDot(const CCPoint& a, const CCPoint& b) { return a.dot(b); }
inline float ccpCross(const CCPoint& a, const CCPoint& b) { return a.cross(b); }
// Quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1). ccpRPerp turns the other way,
// to (0, -1).
inline CCPoint ccpPerp(const CCPoint& v) { return CCPoint(-v.y, v.x); }
inline CCPoint ccpRPerp(const CCPoint& v) { return CCPoint(v.y, -v.x); }
inline CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b) { return CCPoint(a.x * b.x, a.y * b.y); }
inline float ccpLengthSQ(const CCPoint& v) { return v.getLengthSq(); }
inline float ccpLength(const CCPoint& v) { return v.getLength(); }
inline float ccpDistance(const CCPoint& a, const CCPoint& b) { return a.getDistance(b); }
inline float ccpDistanceSQ(const CCPoint& a, const CCPoint& b) { return a.getDistanceSq(b); }
// v / |v|; the zero vector gives (1, 0).
inline CCPoint ccpNormalize(const CCPoint& v) { return v.normalize(); }
inline CCPoint ccpForAngle(float a) { return CCPoint::forAngle(a); }
inline float ccpToAngle(const CCPoint& v) { return v.getAngle(); }
// Rotates v about pivot counter-clockwise by `angle` radians.
inline CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    return v.rotateByAngle(pivot, angle);
}
// alpha is not clamped, so values outside 0..1 extrapolate. From (0, 0) to (8, 4), 0.25 gives (2,
// 1).
inline CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) { return a * (1.f - alpha) + b * alpha; }
inline bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) { return a.fuzzyEquals(b, variance); }
inline CCPoint ccpFromSize(const CCSize& s) { return CCPoint(s.width, s.height); }
inline float clampf(float value, float lo, float hi) {
    // Bounds may come in either order: clampf(12, 10, 0) swaps them and returns 10.
    if (lo > hi) { float t = lo; lo = hi; hi = t; }
    return value < lo ? lo : (value < hi ? value : hi);
}
inline CCPoint ccpClamp(const CCPoint& p, const CCPoint& lo, const CCPoint& hi) {
    return CCPoint(clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y));
}
// Signed angle from a to b in radians; 0 when its magnitude is below FLT_EPSILON.
inline float ccpAngleSigned(const CCPoint& a, const CCPoint& b) {
    CCPoint a2 = ccpNormalize(a), b2 = ccpNormalize(b);
    // atan2 of cross and dot keeps the sign: (1, 0) to (0, 1) gives about +1.57, the reverse about
    // -1.57. A zero vector counts as (1, 0) after normalising.
    float angle = std::atan2(a2.x * b2.y - a2.y * b2.x, ccpDot(a2, b2));
    if (std::fabs(angle) < FLT_EPSILON) return 0.f;
    return angle;
}
// Unsigned angle between a and b in radians.
inline float ccpAngle(const CCPoint& a, const CCPoint& b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
    // return NaN; the clamp prevents that.
    float angle = std::acos(clampf(ccpDot(ccpNormalize(a), ccpNormalize(b)), -1.f, 1.f));
    if (std::fabs(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

}  // namespace engine
