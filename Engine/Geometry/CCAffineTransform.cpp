/*
 * Builds new transforms from existing ones and maps rectangles through them; inputs are never
 * modified. Translate, Rotate and Scale put their step before t, so it acts in t's local
 * coordinates, whereas Concat takes the order from its arguments.
 */
#include "Engine/Geometry/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// All four corners are needed because rotation can make any of them the extreme one: (0, 0, 2, 1)
// turned by 90 degrees becomes about (-1, 0, 1, 2).
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
    float top = rect.getMinY(), left = rect.getMinX(), right = rect.getMaxX(), bottom = rect.getMaxY();
    CCPoint tl = CCPointApplyAffineTransform(CCPoint(left, top), t);
    CCPoint tr = CCPointApplyAffineTransform(CCPoint(right, top), t);
    CCPoint bl = CCPointApplyAffineTransform(CCPoint(left, bottom), t);
    CCPoint br = CCPointApplyAffineTransform(CCPoint(right, bottom), t);
    float minX = std::min({tl.x, tr.x, bl.x, br.x}), maxX = std::max({tl.x, tr.x, bl.x, br.x});
    float minY = std::min({tl.y, tr.y, bl.y, br.y}), maxY = std::max({tl.y, tr.y, bl.y, br.y});
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    // The offset passes through t's linear part: if t scales by 2, translating by 3 moves the
    // result by 6.
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle) {
    float s = std::sin(angle), c = std::cos(angle);
    return {t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    // Holds the reciprocal of the determinant, so a·d − b·c must not be zero. Scale 2 with tx 6
    // gives 0.25 here, and an inverse of scale 0.5 with tx -3.
    float determinant = 1.f / (t.a * t.d - t.b * t.c);
    return {determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
            determinant * (t.c * t.ty - t.d * t.tx), determinant * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace engine
