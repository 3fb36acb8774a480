#pragma once
// A path of straight lines (M, L, m, l), stored counter-clockwise.
#include <vector>

#include "Game/SvgLoader/XmlElement.h"

namespace game {

class PolygonElement : public XmlElement {
public:
    // Reads the path data; the transform is not applied to polygons.
    PolygonElement(const std::string& pathData, const std::string& transform, float height);

    std::string ToString() const override;
    void SetShape(b2Shape& shape, b2BodyDef& bodyDef, bool centre, const b2Vec2& origin) const override;
    b2Vec2 GetXRange() const override;
    b2Vec2 GetYRange() const override;
    int GetType() const override { return ElementPolygon; }
    b2Vec2 GetPosition() const override;  // the first point, (0, 0) without points

    // Appends (x, height - y).
    void AddPoint(float x, float y, float height);
    // Reverses the points when the first three turn clockwise.
    void MakeCounterClockwise();
    const std::vector<b2Vec2>& GetPoints() const { return m_points; }

protected:
    PolygonElement() = default;  // for the rectangle, which reads its own data
    // The text of every point after `prefix`.
    std::string PointsText(const std::string& prefix) const;

    std::vector<b2Vec2> m_points;
};

}  // namespace game
