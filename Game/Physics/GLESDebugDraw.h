#pragma once
// Draws Box2D's debug primitives through the engine's renderer, after converting every world point
// (metres) to screen points the way game objects are placed. Outlines use the full colour, fills
// half the brightness at half opacity.
#include <box2d/box2d.h>

namespace game {

class GLESDebugDraw : public b2Draw {
public:
    GLESDebugDraw() = default;
    ~GLESDebugDraw() override = default;

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    // Red along the rotation's x axis, green along its y axis, 0.4 m each.
    void DrawTransform(const b2Transform& xf) override;
    // One point; the size is not used.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    // Draws nothing.
    virtual void DrawString(int x, int y, const char* text);
    // The box's outline, lower corner first, counter-clockwise.
    virtual void DrawAABB(const b2AABB& box, const b2Color& color);

    void SetRatio(float ratio) { m_ratio = ratio; }
    float GetRatio() const { return m_ratio; }

private:
    float m_ratio = 1.0f;  // applied after the conversion to screen points
};

}  // namespace game
