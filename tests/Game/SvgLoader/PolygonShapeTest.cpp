/*
 * Pins down which outlines Phx::SetPolygon turns into a Box2D polygon and in what vertex order. A
 * convex counter-clockwise outline is taken vertex by vertex, a clockwise or dented one is
 * replaced by its hull, and a degenerate one is refused. IsConvexOutline is checked beside it,
 * since it tells the first kind from the other two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/SvgLoader/PolygonShape.h"

using game::Phx::SetPolygon;

// The order matters because edge normals and vertex indices follow it. A shape rebuilt as a hull
// could start at another corner, and then the comparison by index would fail.
TEST(PolygonShapeTest, ConvexCounterClockwiseOutlinesKeepTheirOrder) {
    // Six vertices of a bevelled box, starting at the top left corner.
    const std::vector<b2Vec2> v = {{-1, 0.9f}, {-1, -1}, {0.9f, -1}, {1, -0.9f}, {1, 1}, {-0.9f, 1}};
    b2PolygonShape shape;
    ASSERT_TRUE(SetPolygon(shape, v.data(), static_cast<int>(v.size())));
    ASSERT_EQ(shape.m_count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(shape.m_vertices[i].x, v[static_cast<size_t>(i)].x);
        EXPECT_FLOAT_EQ(shape.m_vertices[i].y, v[static_cast<size_t>(i)].y);
    }
    EXPECT_NEAR(shape.m_normals[0].x, -1.0f, 1e-6);  // left edge faces left
    // The two bevels cut opposite corners, (1,-1) and (-1,1), so the outline is symmetric about
    // the origin and its centroid stays there.
    EXPECT_NEAR(shape.m_centroid.x, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(shape.m_radius, b2_polygonRadius);
}

TEST(PolygonShapeTest, UnusableOutlinesAreRefusedOrHulled) {
    struct Case { const char* what; std::vector<b2Vec2> points; bool built; int count; };
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, false, 0},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false, 0},
        {"coincident", {{0, 0}, {0, 0}, {0, 0}}, false, 0},
        {"nine points", {{0, 0}, {1, 0}, {2, 0.1f}, {3, 0.3f}, {3, 1}, {2, 2}, {1, 2}, {0, 2}, {-1, 1}}, false, 0},
        {"not finite", {{0, 0}, {1, 0}, {0, NAN}}, false, 0},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 4},
        {"non-convex", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, true, 4},
    };
    // Nine points exceed Box2D's default limit of eight vertices. In the non-convex case (1,0.5)
    // lies inside the square spanned by the other four points, so five points give a hull of four.
    for (const Case& c : cases) {
        b2PolygonShape shape;
        EXPECT_EQ(SetPolygon(shape, c.points.data(), static_cast<int>(c.points.size())), c.built) << c.what;
        // A refused outline must leave the shape as constructed, with a vertex count of 0.
        EXPECT_EQ(shape.m_count, c.count) << c.what;
        // Only outlines taken as they are count as convex; the hulled ones do not.
        EXPECT_FALSE(game::Phx::IsConvexOutline(c.points.data(), static_cast<int>(c.points.size()))) << c.what;
    }
    const std::vector<b2Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(game::Phx::IsConvexOutline(square.data(), 4));
}
