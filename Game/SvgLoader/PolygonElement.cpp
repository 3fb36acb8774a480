/*
 * Collects the points of a straight-line path, flipped to y up, and puts them in counter-clockwise
 * order. SetShape hands a copy of them, moved around a centre if asked, to Phx::SetPolygon, which
 * decides whether they form a usable shape. Ranges, position and text read the same stored points.
 */
#include "Game/SvgLoader/PolygonElement.h"

#include <algorithm>
#include <cfloat>

#include "Game/Foundation/StringUtils.h"
#include "Game/SvgLoader/PolygonShape.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Utils/FloatText.h"

namespace game {

PolygonElement::PolygonElement(const std::string& pathData, const std::string& /*transform*/, float height) {
    enum class Mode { None, Absolute, Relative } mode = Mode::None;
    b2Vec2 current(0.0f, 0.0f);
    bool firstPoint = true;
    for (const std::string& token : StringUtils::Split(pathData, " ")) {
        if (token == "M" || token == "L") {
            mode = Mode::Absolute;
        } else if (token == "m" || token == "l") {
            // The first point after "m" is absolute and later ones are offsets: with height 150,
            // "m 10,10 20,0 0,20" is stored as (10, 140), (30, 140), (30, 120).
            mode = Mode::Relative;
        } else if (mode == Mode::Absolute || (mode == Mode::Relative && firstPoint)) {
            b2Vec2 p;
            if (SvgLoader::ParsePoint(token, p)) {
                current = p;
                AddPoint(current.x, current.y, height);
            }
            firstPoint = false;
        } else if (mode == Mode::Relative) {
            b2Vec2 p;
            if (SvgLoader::ParsePoint(token, p)) {
                current += p;
                AddPoint(current.x, current.y, height);
            }
        }
    }
    MakeCounterClockwise();
    m_readable = !m_points.empty();
}

void PolygonElement::AddPoint(float x, float y, float height) { m_points.emplace_back(x, height - y); }

void PolygonElement::MakeCounterClockwise() {
    if (m_points.size() < 3) return;
    const b2Vec2& p0 = m_points[0];
    const b2Vec2& p1 = m_points[1];
    const b2Vec2& p2 = m_points[2];
    // The flip mirrors the outline, so its written direction is turned round. For (10, 140), (30,
    // 140), (30, 120) the cross product is 20 * -20 = -400, so the order is reversed and
    // GetPosition then returns (30, 120). Three collinear points give 0 and leave the order alone.
    const float cross = (p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x);
    if (cross < 0.0f) std::reverse(m_points.begin(), m_points.end());
}

void PolygonElement::SetShape(b2Shape& shape, b2BodyDef&, bool centre, const b2Vec2& origin) const {
    if (shape.GetType() != b2Shape::e_polygon || m_points.size() < 3) return;
    std::vector<b2Vec2> points = m_points;
    if (centre) {
        b2Vec2 offset = origin;
        // An origin with either coordinate at 0 counts as not given, and the middle of the
        // bounding box is used: x 10 to 30 and y 120 to 140 give (20, 130).
        if (origin.x == 0.0f || origin.y == 0.0f) {
            const b2Vec2 xr = GetXRange();
            const b2Vec2 yr = GetYRange();
            offset.Set((xr.x + xr.y) / 2.0f, (yr.x + yr.y) / 2.0f);
        }
        for (b2Vec2& p : points) p -= offset;
    }
    Phx::SetPolygon(static_cast<b2PolygonShape&>(shape), points.data(), static_cast<int>(points.size()));
}

// Starts inverted so that the first point sets both ends; without points it stays (FLT_MAX,
// -FLT_MAX).
b2Vec2 PolygonElement::GetXRange() const {
    b2Vec2 range(FLT_MAX, -FLT_MAX);
    for (const b2Vec2& p : m_points) {
        range.x = std::min(range.x, p.x);
        range.y = std::max(range.y, p.x);
    }
    return range;
}

b2Vec2 PolygonElement::GetYRange() const {
    b2Vec2 range(FLT_MAX, -FLT_MAX);
    for (const b2Vec2& p : m_points) {
        range.x = std::min(range.x, p.y);
        range.y = std::max(range.y, p.y);
    }
    return range;
}

b2Vec2 PolygonElement::GetPosition() const { return m_points.empty() ? b2Vec2(0.0f, 0.0f) : m_points.front(); }

std::string PolygonElement::PointsText(const std::string& prefix) const {
    std::string text = prefix;
    for (const b2Vec2& p : m_points)
        text += " x: " + StringUtils::FloatToText(p.x) + ", y: " + StringUtils::FloatToText(p.y);
    return text;
}

std::string PolygonElement::ToString() const { return PointsText("path -"); }

}  // namespace game
