/*
 * Turns a path of one move and one relative arc into a radius and a centre, with y flipped to
 * point upwards. The constructor does all the work; the other methods only read its result to fill
 * a Box2D circle and body, give extents or print. A path without an arc end point leaves radius
 * and centre at zero.
 */
#include "Game/SvgLoader/CircleElement.h"

#include <climits>
#include <cmath>

#include "Game/Foundation/Assert.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Utils/FloatText.h"

namespace game {

CircleElement::CircleElement(const std::string& pathData, const std::string& transform, float height) {
    enum class Mode { None, Move, Arc } mode = Mode::None;
    int arcTokens = 0;  // not reset by a later command: the arc's end point is its fifth token
    b2Vec2 start(0.0f, 0.0f);
    for (const std::string& token : StringUtils::Split(pathData, " ")) {
        if (token == "M" || token == "m") {
            mode = Mode::Move;
        } else if (token == "a") {
            mode = Mode::Arc;
        } else if (mode == Mode::Move) {
            if (!SvgLoader::ParsePoint(token, start)) break;
        } else if (mode == Mode::Arc) {
            b2Vec2 end;
            // For "m 60,50 a 10,10 0 1 1 -20,0" the end point is (-20, 0), which gives radius 10
            // and centre (50, 50). The radii written in the path are not used.
            if (arcTokens == 4 && SvgLoader::ParsePoint(token, end)) {
                m_radius = -end.x / 2.0f;
                m_centre.Set(start.x + end.x / 2.0f, start.y + end.y);
                m_readable = true;
                break;
            }
            ++arcTokens;
        }
    }
    if (!m_readable) return;
    b2Vec2 translation(0.0f, 0.0f);
    b2Mat22 matrix;
    if (SvgLoader::ParseTransform(transform, translation, matrix)) {
        m_radius *= matrix.ex.x;
        m_centre += translation;
    }
    // The translation is in the document's y-down units, so the flip comes after it: with height
    // 150, y 50 becomes 100.
    m_centre.y = height - m_centre.y;
}

void CircleElement::SetShape(b2Shape& shape, b2BodyDef& bodyDef, bool, const b2Vec2&) const {
    GAME_ASSERT(shape.GetType() == b2Shape::e_circle);
    shape.m_radius = m_radius;
    bodyDef.position = m_centre;
}

b2Vec2 CircleElement::GetXRange() const { return b2Vec2(m_centre.x - m_radius, m_centre.x + m_radius); }

b2Vec2 CircleElement::GetYRange() const { return b2Vec2(m_centre.y - m_radius, m_centre.y + m_radius); }

std::string CircleElement::ToString() const {
    // The radius is printed truncated to a whole number.
    int whole = 0;
    // Converting NaN or an out-of-range float to int is undefined, so non-finite radii print as 0
    // and huge ones are clamped.
    if (std::isfinite(m_radius)) {
        const double r = std::trunc(static_cast<double>(m_radius));
        whole = r >= INT_MAX ? INT_MAX : r <= INT_MIN ? INT_MIN : static_cast<int>(r);
    }
    return "circle - radius: " + StringUtils::IntToString(whole) + ", center: " + StringUtils::FloatToText(m_centre.x) +
           ", " + StringUtils::FloatToText(m_centre.y);
}

}  // namespace game
