/*
 * Turns the four attribute texts of a rect into corner points of the inherited polygon; when a
 * text is not a number, it stops before adding points and the element stays unreadable.
 */
#include "Game/SvgLoader/RectangleElement.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/SvgLoader/SvgLoader.h"

namespace game {

RectangleElement::RectangleElement(const std::vector<std::string>& values, const std::string& transform,
                                   float height) {
    if (values.size() != 4) return;
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!StringUtils::FromString(v[i], values[static_cast<size_t>(i)], std::dec)) return;
    const float x = v[0], y = v[1], w = v[2], h = v[3];
    b2Vec2 translation(0.0f, 0.0f);
    b2Mat22 m;
    // A matrix with pieces that are not numbers is not applied.
    if (!SvgLoader::ParseTransform(transform, translation, m)) m.SetIdentity();
    // Multiplies a corner by the matrix columns ex and ey. With ex (2,0) and ey (0,3), corner
    // (1,1) becomes (2,3). The translation read along with it is left out.
    auto add = [&](float u, float w2) { AddPoint(m.ex.x * u + m.ey.x * w2, m.ex.y * u + m.ey.y * w2, height); };
    add(x, y);
    add(x, y + h);
    add(x + w, y + h);
    add(x + w, y);
    m_readable = true;
}

std::string RectangleElement::ToString() const { return PointsText("rectangle -"); }

}  // namespace game
