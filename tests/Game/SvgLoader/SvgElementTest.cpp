/*
 * Tests the element classes and the attribute parsers directly on strings, without an XML
 * document. SVG measures y downwards and the game upwards, so elements receive the document height
 * and turn y into height minus y; most expected points follow from that flip. Polygons, circles,
 * rectangles and curves are checked for their points and for the behaviour on malformed data,
 * which yields an empty or unreadable element. The last tests hand elements to Box2D shapes, where
 * centring and the match of shape type count.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "Game/SvgLoader/CircleElement.h"
#include "Game/SvgLoader/CurveElement.h"
#include "Game/SvgLoader/PolygonElement.h"
#include "Game/SvgLoader/RectangleElement.h"
#include "Game/SvgLoader/SvgLoader.h"

using namespace game;

namespace {

// The size is asserted first because the loop indexes both vectors. A failed ASSERT leaves just
// this helper, so a caller's remaining cases still run; the text passed in tells which case
// failed.
void ExpectPoints(const std::vector<b2Vec2>& actual, const std::vector<b2Vec2>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << what << " point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << what << " point " << i;
    }
}

}  // namespace

TEST(SvgElementTest, PolygonPathsAreReadFlippedAndCounterClockwise) {
    struct Case { const char* d; std::vector<b2Vec2> points; };
    // Tokens are split at spaces and a point is one "x,y" token. "M10,20" and a lone "10" are
    // therefore neither command nor point, and those paths stay empty. In the first case the flip
    // gives (10,80), (30,80), (30,60), which runs clockwise, so the stored order is the reverse.
    const Case cases[] = {
        {"M 10,20 L 30,20 L 30,40 z", {{30, 60}, {30, 80}, {10, 80}}},
        {"m 10,20 20,0 0,20 z", {{30, 60}, {30, 80}, {10, 80}}},
        {"M10,20 L30,20", {}},
        {"M 10 20 L 30 20", {}},
        {"M 1,1 z 2,1", {{1, 99}, {2, 99}}},            // a point after "z" is read in the mode in force
        {"M 0,0  L 1,1", {{0, 100}, {1, 99}}},          // two spaces give an empty token, skipped
        {"10,10 M 0,0 5px,3", {{0, 100}, {5, 97}}},     // no mode yet: ignored; "5px" reads as 5
        {"m 1,1 l 1,0 0,1", {{2, 98}, {2, 99}, {1, 99}}},  // clockwise after the flip: reversed
    };
    for (const Case& c : cases) {
        PolygonElement polygon(c.d, "", 100.f);
        ExpectPoints(polygon.GetPoints(), c.points, c.d);
    }
    PolygonElement empty("", "", 100.f);
    // A range holds the minimum in x and the maximum in y. With no points both keep their starting
    // values, so the minimum is larger than the maximum, which marks the range as empty.
    EXPECT_EQ(empty.GetXRange(), b2Vec2(FLT_MAX, -FLT_MAX));
    EXPECT_EQ(empty.GetYRange(), b2Vec2(FLT_MAX, -FLT_MAX));
    EXPECT_FALSE(empty.IsReadable());
    PolygonElement polygon("M 10,20 L 30,20 L 30,40 z", "", 100.f);
    EXPECT_EQ(polygon.GetType(), ElementPolygon);
    // The position is the first stored point, taken after the reversal: (30,60) comes from the
    // last point of the path, not from its "M".
    EXPECT_EQ(polygon.GetPosition(), b2Vec2(30, 60));
    EXPECT_EQ(polygon.ToString(), "path - x: 30, y: 60 x: 30, y: 80 x: 10, y: 80");
}

TEST(SvgElementTest, CirclesComeFromTheArcsEndPoint) {
    // The arc starts at x 60 and its end point lies 20 to the left, so the centre is halfway at x
    // 50; y is 100 - 50 = 50.
    const std::string d = "m 60,50 a 10,10 0 1 1 -20,0 10,10 0 1 1 20,0 z";
    struct Case { std::string d, transform; bool read; float radius; b2Vec2 centre; };
    // translate(5,5) moves the centre to x 55 and, because y is flipped, down to 45. The matrix
    // doubles the radius to 20 but leaves the centre where it was. scale(2) has no effect at all.
    // An unreadable circle reports radius 0 and centre (0,0).
    const Case cases[] = {
        {d, "", true, 10, {50, 50}},
        {d, "translate(5,5)", true, 10, {55, 45}},
        {d, "matrix(2,0,0,2,0,0)", true, 20, {50, 50}},
        {d, "scale(2)", true, 10, {50, 50}},
        {"M 60 50 a 10,10 0 1 1 -20,0 z", "", false, 0, {0, 0}},
        {"m 60,50 a 10,10 0 1 1 x -20,0 z", "", false, 0, {0, 0}},  // the fifth arc token is not a point
    };
    for (const Case& c : cases) {
        CircleElement circle(c.d, c.transform, 100.f);
        EXPECT_EQ(circle.IsReadable(), c.read) << c.d << " " << c.transform;
        EXPECT_FLOAT_EQ(circle.GetRadius(), c.radius) << c.d << " " << c.transform;
        EXPECT_FLOAT_EQ(circle.GetPosition().x, c.centre.x) << c.d << " " << c.transform;
        EXPECT_FLOAT_EQ(circle.GetPosition().y, c.centre.y) << c.d << " " << c.transform;
    }
    CircleElement circle(d, "", 100.f);
    // The range is the centre plus and minus the radius: 50 - 10 and 50 + 10.
    EXPECT_EQ(circle.GetXRange(), b2Vec2(40, 60));
    EXPECT_EQ(circle.ToString(), "circle - radius: 10, center: 50, 50");
}

TEST(SvgElementTest, RectanglesKeepTheirCornerOrder) {
    // The values are x, y, width and height. The top edge lands at 100 - 20 = 80 and the bottom at
    // 80 - 40 = 40; the corners run top left, bottom left, bottom right, top right, which is
    // counter-clockwise with y pointing up.
    const std::vector<std::string> values = {"10", "20", "30", "40"};
    const std::vector<b2Vec2> corners = {{10, 80}, {10, 40}, {40, 40}, {40, 80}};
    ExpectPoints(RectangleElement(values, "", 100.f).GetPoints(), corners, "plain");
    // A translation leaves a rectangle in place, unlike a circle. A matrix applies its scale but
    // not its offset: x becomes 10 * 2 = 20, the top 100 - 20 * 2 = 60 and the bottom 60 - 40 * 2
    // = -20, with no trace of the 7,7.
    ExpectPoints(RectangleElement(values, "translate(5,5)", 100.f).GetPoints(), corners, "translated");
    ExpectPoints(RectangleElement(values, "matrix(2,0,0,2,7,7)", 100.f).GetPoints(),
                 {{20, 60}, {20, -20}, {80, -20}, {80, 60}}, "scaled");
    ExpectPoints(RectangleElement({"", "20", "30", "40"}, "", 100.f).GetPoints(), {}, "missing x");
    ExpectPoints(RectangleElement({"10", "20", "30"}, "", 100.f).GetPoints(), {}, "three values");
    RectangleElement rect(values, "", 100.f);
    EXPECT_EQ(rect.GetType(), ElementRectangle);
    EXPECT_EQ(rect.GetPosition(), b2Vec2(10, 80));
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // text is left open.
    EXPECT_EQ(rect.ToString().rfind("rectangle - x: 10, y: 80", 0), 0u);
}

TEST(SvgElementTest, CurvesAreReadInGroupsOfThreePoints) {
    // Relative points count from the start of their own group, not from the point before them. The
    // second group starts at (30,90), so its "20,10" becomes (50,80) and its "30,10" becomes
    // (60,80).
    CurveElement curve("m 0,0 c 10,0 20,10 30,10 10,0 20,10 30,10", "", 100.f);
    const auto& s = curve.GetSegments();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].start, b2Vec2(0, 100));
    EXPECT_EQ(s[0].end, b2Vec2(30, 90));
    EXPECT_EQ(s[0].control1, b2Vec2(10, 100));
    EXPECT_EQ(s[0].control2, b2Vec2(20, 90));
    EXPECT_EQ(s[1].start, b2Vec2(30, 90));
    EXPECT_EQ(s[1].end, b2Vec2(60, 80));
    EXPECT_EQ(s[1].control1, b2Vec2(40, 90));
    EXPECT_EQ(s[1].control2, b2Vec2(50, 80));
    EXPECT_EQ(curve.GetPosition(), b2Vec2(0, 100));
    EXPECT_EQ(curve.GetType(), ElementCurve);

    // Only the first subpath counts; an unfinished group is dropped.
    CurveElement two("M 0,0 C 1,0 2,0 3,0 z M 10,10 C 11,10 12,10 13,10 z", "", 10.f);
    EXPECT_EQ(two.GetSegments().size(), 1u);
    // Two points cannot fill a group of two controls and one end, so no segment is made.
    CurveElement cut("M 0,0 C 1,0 2,0", "", 10.f);
    EXPECT_TRUE(cut.GetSegments().empty());
    EXPECT_EQ(CurveElement("", "", 10.f).ToString(), "curve - ");
}

TEST(SvgElementTest, AttributeParsers) {
    std::map<std::string, std::string> p;
    SvgLoader::ParseStyle(p, "id:saw;group:traps");
    EXPECT_EQ(p, (std::map<std::string, std::string>{{"id", "saw"}, {"group", "traps"}}));
    p.clear();
    // A piece needs exactly one colon. "a:b:c" has two and "d" has none, so both are dropped and
    // the map stays empty.
    SvgLoader::ParseStyle(p, "a:b:c;d");
    EXPECT_TRUE(p.empty());
    // The first value of a key wins, so "k:2" is ignored. Blanks are not trimmed, which makes " k"
    // a key of its own, and an empty value is still stored.
    SvgLoader::ParseStyle(p, "k:1;k:2; k:3;e:");
    EXPECT_EQ(p, (std::map<std::string, std::string>{{"k", "1"}, {" k", "3"}, {"e", ""}}));
    // The empty piece between two semicolons is skipped silently; just the two malformed pieces
    // are returned.
    EXPECT_EQ(SvgLoader::UnreadableStylePieces("a:b:c;d;;ok:1"), (std::vector<std::string>{"a:b:c", "d"}));

    b2Vec2 point(7, 7);
    // A failed parse must leave the caller's point as it was, hence the odd starting value of
    // (7,7).
    EXPECT_FALSE(SvgLoader::ParsePoint("1,2,3", point));
    EXPECT_EQ(point, b2Vec2(7, 7));
    EXPECT_TRUE(SvgLoader::ParsePoint("1e2,3", point));
    EXPECT_EQ(point, b2Vec2(100, 3));
    EXPECT_TRUE(SvgLoader::ParsePoint("5px,3", point));
    EXPECT_EQ(point, b2Vec2(5, 3));
    EXPECT_FALSE(SvgLoader::ParsePoint("x,3", point));

    b2Vec2 t(9, 9);
    b2Mat22 m(b2Vec2(3, 3), b2Vec2(3, 3));
    // Five numbers are too few for a matrix. The translation keeps its old value, but the matrix
    // is reset to the identity even though the call fails.
    EXPECT_FALSE(SvgLoader::ParseTransform("matrix(1,0,0,1,5)", t, m));
    EXPECT_EQ(t, b2Vec2(9, 9));
    EXPECT_EQ(m.ex, b2Vec2(1, 0));
    EXPECT_EQ(m.ey, b2Vec2(0, 1));
    EXPECT_TRUE(SvgLoader::ParseTransform("translate(12.5,-3)", t, m));
    EXPECT_EQ(t, b2Vec2(12.5f, -3));
    // The six numbers fill the matrix by columns: (1,2) is the first, (3,4) the second and (5,6)
    // the translation.
    EXPECT_TRUE(SvgLoader::ParseTransform("matrix(1,2,3,4,5,6)", t, m));
    EXPECT_EQ(m.ex, b2Vec2(1, 2));
    EXPECT_EQ(m.ey, b2Vec2(3, 4));
    EXPECT_EQ(t, b2Vec2(5, 6));
    EXPECT_FALSE(SvgLoader::ParseTransform("rotate(30)", t, m));
    EXPECT_FALSE(SvgLoader::ParseTransform("translate(", t, m));

    EXPECT_EQ(SvgLoader::StripSuffix("320px", "px"), "320");
    // A text that consists of the suffix alone is returned whole rather than as an empty string.
    EXPECT_EQ(SvgLoader::StripSuffix("px", "px"), "px");
    EXPECT_EQ(SvgLoader::StripSuffix("320", ""), "320");
}

TEST(SvgElementTest, PolygonShapesAreCentredOnTheOriginOrTheirBox) {
    // The flip makes this outline clockwise, so the first stored point is (0,8), the last point of
    // the path.
    PolygonElement polygon("M 0,0 L 4,0 L 4,2 L 0,2 z", "", 10.f);  // (0..4, 8..10)
    b2BodyDef def;
    struct Case { b2Vec2 origin; b2Vec2 firstOffset; };
    const Case cases[] = {
        {{0, 7}, {2, 9}},  // a zero coordinate: the bounding box centre
        {{3, 7}, {3, 7}},
    };
    // With origin (0,7) the box centre (2,9) is subtracted and the first vertex becomes (-2,-1).
    // With (3,7) the origin itself is subtracted, which gives (-3,1).
    for (const Case& c : cases) {
        b2PolygonShape shape;
        polygon.SetShape(shape, def, true, c.origin);
        ASSERT_EQ(shape.m_count, 4);
        const b2Vec2 first = polygon.GetPoints()[0];
        EXPECT_FLOAT_EQ(shape.m_vertices[0].x, first.x - c.firstOffset.x);
        EXPECT_FLOAT_EQ(shape.m_vertices[0].y, first.y - c.firstOffset.y);
    }
    b2CircleShape circleShape;
    polygon.SetShape(circleShape, def, true, b2Vec2(1, 1));  // not a polygon shape: nothing
    EXPECT_FLOAT_EQ(circleShape.m_radius, 0.0f);

    CircleElement circle("m 60,50 a 10,10 0 1 1 -20,0 z", "", 100.f);
    // A circle puts its centre into the body definition and leaves the shape's own offset at zero.
    // The origin (1,1) plays no part, even with centring requested.
    circle.SetShape(circleShape, def, true, b2Vec2(1, 1));
    EXPECT_FLOAT_EQ(circleShape.m_radius, 10.0f);
    EXPECT_EQ(def.position, b2Vec2(50, 50));
    EXPECT_EQ(circleShape.m_p, b2Vec2(0, 0));
}

TEST(SvgElementDeathTest, ACircleFillsOnlyCircleShapes) {
    // The death test expects an assertion to stop the process, where a polygon merely ignores a
    // shape of the wrong type. The message is matched as a regular expression, so its parentheses
    // are escaped.
    CircleElement circle("m 60,50 a 10,10 0 1 1 -20,0 z", "", 100.f);
    b2PolygonShape shape;
    b2BodyDef def;
    EXPECT_DEATH(circle.SetShape(shape, def, false, b2Vec2(0, 0)), "shape.GetType\\(\\) == b2Shape::e_circle");
}
