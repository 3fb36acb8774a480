/*
 * Draws the part of a sprite that a percentage uncovers, either as a bar or as a radial sweep.
 * visibleAlphaPoints() works out the shape in unit coordinates, where (0, 0) is the sprite's
 * bottom left and (1, 1) its top right. pointAt() maps such a point to a position and texture
 * coordinate on the sprite's quad, and draw() joins the results into quads for the renderer. The
 * shape is computed anew on each draw, so the setters only store values.
 */
#include "Engine/Sprites/CCProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Renderer.h"
#include "Engine/Sprites/CCSprite.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Where the ray from `mid` in direction `d` leaves the unit square.
CCPoint BoundaryHit(const CCPoint& mid, const CCPoint& d) {
    // Each side the ray heads for gives a distance, and the nearest one wins. Components within
    // 1e-6 of zero are skipped to avoid dividing by almost nothing. From (0.5, 0.5) along (1, 0),
    // t is 0.5 and the hit is (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - mid.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -mid.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - mid.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -mid.y / d.y);
    return CCPoint(mid.x + d.x * t, mid.y + d.y * t);
}

}  // namespace

CCProgressTimer::~CCProgressTimer() { CC_SAFE_RELEASE(m_pSprite); }

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
    auto* p = new CCProgressTimer();
    if (p->initWithSprite(sprite)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
    m_fPercentage = 0;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    m_tMidpoint = CCPoint(0.5f, 0.5f);
    m_tBarChangeRate = CCPoint(1, 1);
    // A null sprite is accepted too: the content size becomes zero and draw() returns at once.
    setSprite(sprite);
    return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    if (sprite == m_pSprite) return;
    // The new sprite is retained before the old one is released, in case the old one holds the
    // last reference to it.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
    setContentSize(m_pSprite ? m_pSprite->getContentSize() : CCSize(0, 0));
}

void CCProgressTimer::setPercentage(float percentage) { m_fPercentage = std::clamp(percentage, 0.0f, 100.0f); }

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
    // The midpoint has to stay within the unit square, because BoundaryHit() starts its rays
    // there.
    m_tMidpoint = CCPoint(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

// Returns two opposite corners, min and max, for a bar. For a radial timer it returns the midpoint
// followed by the boundary points in sweep order, or nothing at 0 percent.
std::vector<CCPoint> CCProgressTimer::visibleAlphaPoints() const {
    float alpha = m_fPercentage / 100.0f;
    // A change rate of 0 on an axis keeps the full extent there, and 1 makes it follow the
    // percentage. At 50 percent with rate (1, 0) and midpoint (0, 0.5), the half extent is (0.25,
    // 0.5). That gives x from -0.25 to 0.25, shifted to 0 to 0.5, so the left half shows.
    if (m_eType == kCCProgressTimerTypeBar) {
        CCPoint o((1 - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                  (1 - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y);
        o = o * 0.5f;
        CCPoint min = m_tMidpoint - o, max = m_tMidpoint + o;
        // An interval that runs past an edge is shifted back inside.
        if (min.x < 0) {
            max.x -= min.x;
            min.x = 0;
        }
        if (max.x > 1) {
            min.x -= max.x - 1;
            max.x = 1;
        }
        if (min.y < 0) {
            max.y -= min.y;
            min.y = 0;
        }
        if (max.y > 1) {
            min.y -= max.y - 1;
            max.y = 1;
        }
        return {min, max};
    }
    // Radial: a fan from the midpoint through the boundary points the sweep passes.
    float sweep = alpha * kTwoPi;
    std::vector<CCPoint> fan;
    if (sweep <= 0) return fan;
    const CCPoint& mid = m_tMidpoint;
    float dirSign = m_bReverseDirection ? -1.0f : 1.0f;
    auto at = [&](float angle) { return BoundaryHit(mid, CCPoint(dirSign * std::sin(angle), std::cos(angle))); };
    struct Corner {
        float angle;
        CCPoint p;
    };
    std::vector<Corner> corners;
    for (CCPoint c : {CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1)}) {
        float dx = (c.x - mid.x) * dirSign, dy = c.y - mid.y;
        // A midpoint lying on a corner has no direction towards it.
        if (dx == 0 && dy == 0) continue;
        float angle = std::atan2(dx, dy);  // clockwise from up (counter-clockwise when reversed)
        // atan2 gives -pi to pi; this moves the left half up, so angles grow from 0 to a full turn
        // in sweep order.
        if (angle < 0) angle += kTwoPi;
        // The bounds are strict because at(0) and at(sweep) add the end points themselves.
        if (angle > 0 && angle < sweep) corners.push_back({angle, c});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    // At 50 percent from the centre the fan is the centre, (0.5, 1), (1, 1), (1, 0) and (0.5, 0),
    // which makes three triangles.
    fan.push_back(mid);
    fan.push_back(at(0));
    for (const auto& c : corners) fan.push_back(c.p);
    fan.push_back(at(sweep));
    return fan;
}

ccV3F_C4B_T2F CCProgressTimer::pointAt(const CCPoint& a, const ccColor4B& color) const {
    const ccV3F_C4B_T2F_Quad& q = m_pSprite->getQuad();
    ccV3F_C4B_T2F v;
    v.vertices = {q.bl.vertices.x + (q.tr.vertices.x - q.bl.vertices.x) * a.x,
                  q.bl.vertices.y + (q.tr.vertices.y - q.bl.vertices.y) * a.y, 0};
    // Texture coordinates follow both edges from bl, so a sprite whose texture is turned by 90
    // degrees, where u changes along the height, is mapped correctly as well.
    v.texCoords = {q.bl.texCoords.u + (q.br.texCoords.u - q.bl.texCoords.u) * a.x + (q.tl.texCoords.u - q.bl.texCoords.u) * a.y,
                   q.bl.texCoords.v + (q.br.texCoords.v - q.bl.texCoords.v) * a.x + (q.tl.texCoords.v - q.bl.texCoords.v) * a.y};
    v.colors = color;
    return v;
}

void CCProgressTimer::draw() {
    if (!m_pSprite || m_pSprite->getTextureRect().size.width <= 0) return;
    std::vector<CCPoint> points = visibleAlphaPoints();
    // The sprite's colour, times the timer's own displayed colour and opacity.
    ccColor4B c = m_pSprite->getQuad().bl.colors;
    const ccColor3B& dc = m_rgba.displayedColor;
    GLubyte o = m_rgba.displayedOpacity;
    // Integer steps, each rounded down: 200 with displayed colour 128 and opacity 128 becomes 100,
    // then 50.
    ccColor4B color{GLubyte(c.r * dc.r / 255 * o / 255), GLubyte(c.g * dc.g / 255 * o / 255),
                    GLubyte(c.b * dc.b / 255 * o / 255), GLubyte(c.a * o / 255)};
    // Without premultiplied colours the opacity must go into alpha alone, or it would darken the
    // sprite twice when blended.
    if (!m_pSprite->isOpacityModifyRGB()) {
        color = ccColor4B{GLubyte(c.r * dc.r / 255), GLubyte(c.g * dc.g / 255), GLubyte(c.b * dc.b / 255),
                          GLubyte(c.a * o / 255)};
    }
    std::vector<ccV3F_C4B_T2F_Quad> quads;
    if (m_eType == kCCProgressTimerTypeBar) {
        if (points.size() != 2) return;
        const CCPoint& min = points[0];
        const CCPoint& max = points[1];
        // A bar with no area, as at 0 percent with a rate of 1 on some axis, draws nothing.
        if (max.x <= min.x || max.y <= min.y) return;
        ccV3F_C4B_T2F_Quad q;
        q.bl = pointAt(min, color);
        q.br = pointAt(CCPoint(max.x, min.y), color);
        q.tl = pointAt(CCPoint(min.x, max.y), color);
        q.tr = pointAt(max, color);
        quads.push_back(q);
    } else {
        // Each triangle spans the midpoint and two neighbouring boundary points, so n points give
        // n - 2 triangles. Writing i + 1 on the left keeps an empty fan from wrapping the unsigned
        // size.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            // A triangle as a quad whose last two corners meet.
            ccV3F_C4B_T2F_Quad q;
            q.bl = pointAt(points[0], color);
            q.br = pointAt(points[i], color);
            q.tl = pointAt(points[i + 1], color);
            q.tr = q.tl;
            quads.push_back(q);
        }
    }
    if (quads.empty()) return;
    Renderer* renderer = Renderer::current();
    renderer->drawTexturedQuads(m_pSprite->getTexture(), quads.data(), quads.size(), m_pSprite->getBlendFunc());
}

}  // namespace engine
