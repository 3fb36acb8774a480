/*
 * Turns each debug primitive into a list of screen points and hands it to the engine's renderer in
 * a single colour. Shapes pass through Converter, which applies the physics-to-screen conversion
 * and then the ratio, and end in Draw. Solid shapes are drawn twice, fill first, so that the
 * outline stays visible on top.
 */
#include "Game/Physics/GLESDebugDraw.h"

#include <cmath>
#include <vector>

#include "Engine/engine.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int CircleSegments = 16;
constexpr float CircleStep = 2.0f * b2_pi / CircleSegments;  // 0.3926991 rad
constexpr float AxisLength = 0.4f;                            // metres

// Box2D's alpha is dropped, so outlines are opaque.
engine::ccColor4F Outline(const b2Color& c) { return engine::ccColor4F{c.r, c.g, c.b, 1.0f}; }
// White (1, 1, 1) becomes (0.5, 0.5, 0.5) at alpha 0.5.
engine::ccColor4F Fill(const b2Color& c) { return engine::ccColor4F{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 0.5f}; }

class Converter {
public:
    explicit Converter(float ratio) : m_ratio(ratio) {}
    engine::CCPoint operator()(const b2Vec2& v) const {
        const engine::CCPoint p = ScreenUtils::PhysicsToScreen(engine::CCPoint(v.x, v.y));
        // The ratio scales about the screen origin: with a ratio of 2, screen point (10, 20)
        // becomes (20, 40).
        return engine::CCPoint(p.x * m_ratio, p.y * m_ratio);
    }

private:
    float m_ratio;
};

// Without a current renderer nothing is drawn.
void Draw(GLenum mode, const std::vector<engine::CCPoint>& points, const engine::ccColor4F& color) {
    if (engine::Renderer* renderer = engine::Renderer::current())
        renderer->drawPrimitives(mode, points.data(), points.size(), color, 1.0f);
}

std::vector<engine::CCPoint> CirclePoints(const Converter& convert, const b2Vec2& centre, float radius) {
    std::vector<engine::CCPoint> points;
    points.reserve(CircleSegments);
    float theta = 0.0f;
    // The loop counts segments and not the angle, so rounding in theta cannot add a seventeenth
    // point. The first point is not repeated: GL_LINE_LOOP closes the circle itself.
    for (int i = 0; i < CircleSegments; ++i, theta += CircleStep)
        points.push_back(convert(centre + radius * b2Vec2(std::cos(theta), std::sin(theta))));
    return points;
}

std::vector<engine::CCPoint> Points(const Converter& convert, const b2Vec2* vertices, int32 count) {
    std::vector<engine::CCPoint> points;
    // A negative count cast to size_t would ask for an enormous reservation, so it is taken as
    // zero; the loop below then adds nothing.
    points.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int32 i = 0; i < count; ++i) points.push_back(convert(vertices[i]));
    return points;
}

}  // namespace

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    Draw(GL_LINE_LOOP, Points(Converter(m_ratio), vertices, vertexCount), Outline(color));
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    const std::vector<engine::CCPoint> points = Points(Converter(m_ratio), vertices, vertexCount);
    // The fan spreads from the first vertex, which fills the shape correctly because Box2D's
    // polygons are convex.
    Draw(GL_TRIANGLE_FAN, points, Fill(color));
    Draw(GL_LINE_LOOP, points, Outline(color));
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    Draw(GL_LINE_LOOP, CirclePoints(Converter(m_ratio), center, radius), Outline(color));
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    const std::vector<engine::CCPoint> points = CirclePoints(Converter(m_ratio), center, radius);
    Draw(GL_TRIANGLE_FAN, points, Fill(color));
    Draw(GL_LINE_LOOP, points, Outline(color));
    // The axis is a unit vector, so this line runs from the centre to the rim and shows how far
    // the body has turned.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    const Converter convert(m_ratio);
    Draw(GL_LINES, {convert(p1), convert(p2)}, Outline(color));
}

// q holds the cosine and sine of the angle. Unrotated, red ends at p + (0.4, 0) and green at p +
// (0, 0.4); after a quarter turn red ends at p + (0, 0.4) and green at p + (-0.4, 0).
void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    const b2Vec2 p = xf.p;
    DrawSegment(p, p + AxisLength * b2Vec2(xf.q.c, xf.q.s), b2Color(1.0f, 0.0f, 0.0f));
    DrawSegment(p, p + AxisLength * b2Vec2(-xf.q.s, xf.q.c), b2Color(0.0f, 1.0f, 0.0f));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float, const b2Color& color) {
    Draw(GL_POINTS, {Converter(m_ratio)(p)}, Outline(color));
}

void GLESDebugDraw::DrawString(int, int, const char*) {}

// Only two corners are converted and the other two mix their coordinates. A box whose converted
// corners are (0, 0) and (2, 1) is traced (0, 0), (2, 0), (2, 1), (0, 1).
void GLESDebugDraw::DrawAABB(const b2AABB& box, const b2Color& color) {
    const Converter convert(m_ratio);
    const engine::CCPoint lower = convert(box.lowerBound);
    const engine::CCPoint upper = convert(box.upperBound);
    Draw(GL_LINE_LOOP,
         {engine::CCPoint(lower.x, lower.y), engine::CCPoint(upper.x, lower.y), engine::CCPoint(upper.x, upper.y),
          engine::CCPoint(lower.x, upper.y)},
         Outline(color));
}

}  // namespace game
