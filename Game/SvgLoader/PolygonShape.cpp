/*
 * Fills a Box2D polygon shape from raw points without changing an outline that is already good.
 * SetPolygon first tests the outline as given and keeps its vertex order if it is convex and
 * counter-clockwise; otherwise it tries the convex hull and tests that too. Both ways end in
 * SetAsGiven, which relies on those tests. On failure the shape is left untouched.
 */
#include "Game/SvgLoader/PolygonShape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Game/Foundation/ErrorReport.h"

namespace game::Phx {
namespace {

constexpr float WeldDistance = 0.5f * b2_linearSlop;  // closer points count as one (metres)

// Must run before Hull: a NaN would break the strict ordering that std::sort requires.
bool AllFinite(const b2Vec2* points, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    return true;
}

// Twice the signed area of the outline (positive when counter-clockwise).
float DoubleArea(const std::vector<b2Vec2>& v) {
    float a = 0.0f;
    for (size_t i = 0; i < v.size(); ++i) a += b2Cross(v[i], v[(i + 1) % v.size()]);
    return a;
}

// Every edge long enough and every other vertex strictly on its left.
bool IsConvexCounterClockwise(const std::vector<b2Vec2>& v) {
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 a = v[i];
        const b2Vec2 edge = v[(i + 1) % n] - a;
        if (edge.LengthSquared() <= b2_epsilon * b2_epsilon) return false;
        // Testing against every other vertex, not just the next one, also rejects outlines that
        // wind round more than once, such as a five-pointed star.
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) continue;
            if (b2Cross(edge, v[j] - a) <= b2_epsilon) return false;
        }
    }
    return DoubleArea(v) > b2_epsilon;
}

// The vertices in the given order, with the normals and the centroid computed from them.
void SetAsGiven(b2PolygonShape& shape, const std::vector<b2Vec2>& v) {
    const int n = static_cast<int>(v.size());
    shape.m_count = n;
    for (int i = 0; i < n; ++i) shape.m_vertices[i] = v[i];
    for (int i = 0; i < n; ++i) {
        // Crossing an edge with 1 turns it clockwise, which is outwards for a counter-clockwise
        // outline: edge (1, 0) gives (0, -1).
        b2Vec2 normal = b2Cross(v[(i + 1) % n] - v[i], 1.0f);
        normal.Normalize();
        shape.m_normals[i] = normal;
    }
    // Triangle fan from the origin, as the outline's centroid was always computed.
    b2Vec2 c(0.0f, 0.0f);
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 p2 = v[i];
        const b2Vec2 p3 = v[(i + 1) % n];
        const float triangleArea = 0.5f * b2Cross(p2, p3);
        area += triangleArea;
        // The third corner is the origin and adds nothing to the sum. For the square (0, 0), (2,
        // 0), (2, 2), (0, 2) the area is 4 and c is (4, 4), so the centroid is (1, 1). The
        // division below needs the positive area that the callers have checked.
        c += (triangleArea / 3.0f) * (p2 + p3);
    }
    shape.m_centroid = (1.0f / area) * c;
}

// Convex hull (counter-clockwise, collinear points dropped) of the welded points.
std::vector<b2Vec2> Hull(const b2Vec2* points, int count) {
    std::vector<b2Vec2> ps;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (const b2Vec2& q : ps)
            if (b2DistanceSquared(points[i], q) < WeldDistance * WeldDistance) unique = false;
        if (unique) ps.push_back(points[i]);
    }
    std::sort(ps.begin(), ps.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (ps.size() < 3) return {};
    std::vector<b2Vec2> hull(2 * ps.size());
    size_t k = 0;
    auto turn = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
    // Builds the lower chain from left to right; a point that makes no left turn is popped, which
    // also drops collinear ones.
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], ps[i]) <= 0.0f) --k;
        hull[k++] = ps[i];
    }
    // The upper chain runs back from right to left, and `t` keeps it from popping the finished
    // lower chain.
    for (size_t i = ps.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], ps[i - 1]) <= 0.0f) --k;
        hull[k++] = ps[i - 1];
    }
    // The last point repeats the first, so it is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// The same test SetPolygon applies first, so true means the points would be used unchanged.
bool IsConvexOutline(const b2Vec2* points, int count) {
    if (points == nullptr || count < 3 || count > b2_maxPolygonVertices || !AllFinite(points, count)) return false;
    return IsConvexCounterClockwise(std::vector<b2Vec2>(points, points + count));
}

bool SetPolygon(b2PolygonShape& shape, const b2Vec2* points, int count) {
    if (points == nullptr || count < 3) return false;
    // Refused before any hull is tried, even if the hull would have few enough points.
    if (count > b2_maxPolygonVertices) {
        ReportErrorToPlatform(std::runtime_error("Physics: polygon of " + std::to_string(count) +
                                                 " points, at most 8 are possible"),
                              "Building a polygon shape", "Phx::SetPolygon", __LINE__);
        return false;
    }
    if (!AllFinite(points, count)) return false;
    std::vector<b2Vec2> outline(points, points + count);
    if (IsConvexCounterClockwise(outline)) {
        SetAsGiven(shape, outline);
        return true;
    }
    // A convex but clockwise outline also ends up here, since the hull comes out
    // counter-clockwise. The result starts at the leftmost point, so the caller's vertex order is
    // lost.
    std::vector<b2Vec2> hull = Hull(points, count);
    if (hull.size() < 3 || !IsConvexCounterClockwise(hull)) return false;
    ReportErrorToPlatform(std::runtime_error("Physics: polygon hulled"), "Building a polygon shape",
                          "Phx::SetPolygon", __LINE__);
    SetAsGiven(shape, hull);
    return true;
}

}  // namespace game::Phx
