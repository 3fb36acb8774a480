#pragma once
// A circle written as a path: a start point on the circle and a relative arc to the opposite point
// on the same horizontal line ("m 60,50 a 10,10 0 1 1 -20,0 ...").
#include "Game/SvgLoader/XmlElement.h"

namespace game {

class CircleElement : public XmlElement {
public:
    // Translation and the matrix's first entry (as a scale of the radius) are applied.
    CircleElement(const std::string& pathData, const std::string& transform, float height);

    std::string ToString() const override;
    // Radius into the circle shape, centre into the body position; `shape` must be a circle.
    void SetShape(b2Shape& shape, b2BodyDef& bodyDef, bool centre, const b2Vec2& origin) const override;
    b2Vec2 GetXRange() const override;
    b2Vec2 GetYRange() const override;
    int GetType() const override { return ElementCircle; }
    b2Vec2 GetPosition() const override { return m_centre; }

    float GetRadius() const { return m_radius; }

private:
    float m_radius = 0.0f;
    b2Vec2 m_centre{0.0f, 0.0f};  // (0, 0) when the path gave no arc end point
};

}  // namespace game
