/*
 * Checks the point, rectangle, affine transform and colour helpers with small numbers that can be
 * worked out by hand. The helpers are plain functions of their arguments, so these tests need
 * neither the director nor a fixture. Results of trigonometry or inversion are compared within a
 * tolerance, since floats do not hold values such as pi / 2 exactly.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Engine/engine.h"

using namespace engine;

TEST(Geometry, PointHelpers) {
    // A zero vector has no direction; the result is (1, 0) and not the NaN that dividing by its
    // length would give.
    EXPECT_EQ(ccpNormalize(CCPointZero), ccp(1, 0));
    CCPoint n = ccpNormalize(ccp(3, 4));
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_FLOAT_EQ(ccpDistanceSQ(ccp(1, 1), ccp(4, 5)), 25.f);
    EXPECT_FLOAT_EQ(ccpCross(ccp(1, 0), ccp(0, 1)), 1.f);
    EXPECT_EQ(ccpMidpoint(ccp(0, 0), ccp(2, 4)), ccp(1, 2));
    EXPECT_EQ(ccp(1, 2) * 2.f + ccp(1, 1) - ccp(0, 1), ccp(3, 4));
    // Counter-clockwise rotation about a pivot.
    CCPoint r = ccpRotateByAngle(ccp(2, 1), ccp(1, 1), static_cast<float>(M_PI / 2));
    // The offset from the pivot, (1, 0), turns into (0, 1), so the point lands on (1, 2).
    EXPECT_NEAR(r.x, 1.f, 1e-6);
    EXPECT_NEAR(r.y, 2.f, 1e-6);
    EXPECT_NEAR(ccpToAngle(ccpForAngle(0.7f)), 0.7f, 1e-6);
    EXPECT_NEAR(CC_DEGREES_TO_RADIANS(180.f), 3.14159265f, 1e-6);
}

// The angle runs from a to b, positive when the turn is counter-clockwise. Lengths do not matter:
// (2, 0) and (5, 0) give 0.
TEST(Geometry, AngleSignedTable) {
    struct Case {
        CCPoint a, b;
        float expected;
    };
    const Case cases[] = {
        {ccp(1, 0), ccp(0, 1), static_cast<float>(M_PI / 2)},
        {ccp(0, 1), ccp(1, 0), static_cast<float>(-M_PI / 2)},
        {ccp(2, 0), ccp(5, 0), 0.f},
        {ccp(1, 0), ccp(1, 1e-9f), 0.f},  // below FLT_EPSILON: exactly zero
        {ccp(1, 0), ccp(-1, 0), static_cast<float>(M_PI)},
    };
    for (const Case& c : cases) EXPECT_NEAR(ccpAngleSigned(c.a, c.b), c.expected, 1e-6) << c.a.x << "," << c.a.y;
    // The tolerance in the loop would also accept 1e-9, so the exact zero is checked here on its
    // own.
    EXPECT_EQ(ccpAngleSigned(ccp(1, 0), ccp(1, 1e-9f)), 0.f);
}

TEST(Geometry, RectEdgesCountAsInside) {
    // Spans x from 10 to 40 and y from 20 to 60.
    CCRect rect(10, 20, 30, 40);
    struct Case {
        CCPoint p;
        bool inside;
    };
    const Case cases[] = {
        {ccp(10, 20), true}, {ccp(40, 60), true}, {ccp(10, 60), true}, {ccp(25, 40), true},
        {ccp(9.99f, 30), false}, {ccp(40.01f, 30), false}, {ccp(20, 60.01f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(rect.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(rect.intersectsRect(CCRect(40, 60, 5, 5)));  // touching corners
    EXPECT_TRUE(rect.intersectsRect(CCRect(0, 0, 10, 20)));
    EXPECT_FALSE(rect.intersectsRect(CCRect(40.5f, 20, 5, 5)));
    EXPECT_FLOAT_EQ(rect.getMidX(), 25.f);
    EXPECT_FLOAT_EQ(rect.getMaxY(), 60.f);
}

TEST(Geometry, AffineTransforms) {
    CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 5);
    // A step added later acts on the point first: (1, 1) is scaled to (2, 3) and then moved to
    // (12, 8). The other way round it would be (22, 18).
    t = CCAffineTransformScale(t, 2, 3);
    CCPoint p = CCPointApplyAffineTransform(ccp(1, 1), t);
    EXPECT_EQ(p, ccp(12, 8));
    CCAffineTransform inv = CCAffineTransformInvert(t);
    CCPoint back = CCPointApplyAffineTransform(p, inv);
    EXPECT_NEAR(back.x, 1.f, 1e-5);
    EXPECT_NEAR(back.y, 1.f, 1e-5);
    // Concat applies the first transform, then the second.
    CCAffineTransform move = CCAffineTransformMake(1, 0, 0, 1, 5, 0);
    CCAffineTransform twice = CCAffineTransformMake(2, 0, 0, 2, 0, 0);
    // (1, 0) moves to (6, 0) and doubles to (12, 0); with the arguments swapped it would be (7,
    // 0).
    EXPECT_EQ(CCPointApplyAffineTransform(ccp(1, 0), CCAffineTransformConcat(move, twice)), ccp(12, 0));
    CCRect box = CCRectApplyAffineTransform(CCRect(0, 0, 2, 1), CCAffineTransformRotate(CCAffineTransformIdentity,
                                                                                         static_cast<float>(M_PI / 2)));
    // The result is the upright box around the turned corners, so a quarter turn swaps 2 x 1 into
    // 1 x 2.
    EXPECT_NEAR(box.size.width, 1.f, 1e-5);
    EXPECT_NEAR(box.size.height, 2.f, 1e-5);
}

TEST(Geometry, ColourHelpers) {
    ccColor4F f = ccc4FFromccc3B(ccc3(255, 0, 51));
    EXPECT_FLOAT_EQ(f.r, 1.f);
    // 51 / 255 = 0.2. The source colour has no alpha, so the conversion fills in 1.
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 1.f);
    // 255 is far above the 0 to 1 range of a float channel; it is held at 255 and does not wrap.
    ccColor4B clamped = ccc4BFromccc4F(ccc4f(0, 0, 0, 255.f));
    EXPECT_EQ(clamped.a, 255);
    EXPECT_EQ(ccWHITE, ccc3(255, 255, 255));
}
