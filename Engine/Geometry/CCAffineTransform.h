/*
 * Defines the transform as a plain aggregate of six floats, with inline functions to make one and
 * to apply it to points and sizes. Transforms are passed by reference and returned by value, so
 * calls chain without shared state.
 */
#pragma once
// 2-D affine transforms: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#include "Engine/Geometry/CCGeometry.h"

namespace engine {

// The members have no default values, and brace initialisation relies on this order: the linear
// part a, b, c, d, then the translation.
struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

inline CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

inline CCAffineTransform CCAffineTransformMakeIdentity() { return CCAffineTransform{1, 0, 0, 1, 0, 0}; }
inline constexpr CCAffineTransform CCAffineTransformIdentity{1, 0, 0, 1, 0, 0};

inline CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t) {
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

// A size has no position, so tx and ty are left out. Rotation or mirroring can make the resulting
// width or height negative.
inline CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t) {
    return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

// The bounding box of the transformed rectangle.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
// Radians.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 then t2 (t1 × t2 in row-vector order).
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

}  // namespace engine
