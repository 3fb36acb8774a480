/*
 * Checks what the debug drawing sends to the renderer: the fixture makes a recording renderer
 * current, and the primitives drawn land in a log with their mode, colour and vertices. The first
 * tests call GLESDebugDraw directly with shapes in metres; the last goes through
 * DebugLayer::visit, which draws the current PhysicsWorld. Screen set-up has to come before
 * drawing, because it fixes the 32 points per metre behind the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/EngineFixture.h"
#include "Game/Physics/DebugLayer.h"
#include "Game/Physics/GLESDebugDraw.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

class DebugDrawTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // 480 x 320: 32 points per metre
        PhysicsWorld::Reset();
        engine::Renderer::setCurrent(&m_renderer);
        m_renderer.setRecording(true);
        m_renderer.resetNumberOfDraws();
    }
    void TearDown() override {
        PhysicsWorld::Destroy();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    const std::vector<engine::RenderedPrimitive>& Log() const { return m_renderer.log(); }
};

void ExpectColor(const engine::ccColor4F& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

TEST_F(DebugDrawTest, SolidPolygonIsAHalfBrightFanAndAFullOutline) {
    GLESDebugDraw draw;
    const b2Vec2 v[3] = {{0, 0}, {1, 0}, {0, 1}};
    // The fill's colour is halved and gets alpha 0.5, so 0.8 becomes 0.4, while the outline keeps
    // 0.8 and alpha 1. The fill comes first, or it would be blended over the outline.
    draw.DrawSolidPolygon(v, 3, b2Color(0.8f, 0.4f, 0.2f));
    EXPECT_EQ(m_renderer.numberOfDraws(), 2u);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    ExpectColor(Log()[0].color, 0.4f, 0.2f, 0.1f, 0.5f);
    EXPECT_EQ(Log()[1].mode, static_cast<GLenum>(GL_LINE_LOOP));
    ExpectColor(Log()[1].color, 0.8f, 0.4f, 0.2f, 1.0f);
    ASSERT_EQ(Log()[1].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(Log()[1].vertices[1].x, 32.0f);  // one metre is 32 points
    EXPECT_FLOAT_EQ(Log()[1].vertices[2].y, 32.0f);
}

TEST_F(DebugDrawTest, CirclesTransformsBoxesAndText) {
    GLESDebugDraw draw;
    draw.DrawSolidCircle(b2Vec2(1, 1), 0.5f, b2Vec2(1, 0), b2Color(1, 1, 1));
    // Fill, outline and a separate line for the axis, in that order; the circle is made of 16
    // points.
    EXPECT_EQ(m_renderer.numberOfDraws(), 3u);
    EXPECT_EQ(Log()[0].vertices.size(), 16u);
    EXPECT_EQ(Log()[2].mode, static_cast<GLenum>(GL_LINES));

    m_renderer.clearLog();
    b2Transform xf(b2Vec2(1, 2), b2Rot(0.5f));
    draw.DrawTransform(xf);
    ASSERT_EQ(Log().size(), 2u);
    ExpectColor(Log()[0].color, 1, 0, 0, 1);
    ExpectColor(Log()[1].color, 0, 1, 0, 1);
    for (const auto& segment : Log()) {
        const float dx = segment.vertices[1].x - segment.vertices[0].x;
        const float dy = segment.vertices[1].y - segment.vertices[0].y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 0.4f * 32.0f, 1e-3);
    }
    // The x axis turned by 0.5 rad reaches 12.8 * cos(0.5), about 11.23 points, to the right;
    // taking the angle as degrees would give nearly the full 12.8.
    EXPECT_NEAR(Log()[0].vertices[1].x - Log()[0].vertices[0].x, 0.4f * 32.0f * std::cos(0.5f), 1e-3);

    m_renderer.clearLog();
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(2, 1);
    draw.DrawAABB(box, b2Color(0, 0, 1));
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].mode, static_cast<GLenum>(GL_LINE_LOOP));
    const auto& c = Log()[0].vertices;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], engine::CCPoint(0, 0));
    EXPECT_EQ(c[1], engine::CCPoint(64, 0));
    EXPECT_EQ(c[2], engine::CCPoint(64, 32));
    EXPECT_EQ(c[3], engine::CCPoint(0, 32));

    m_renderer.clearLog();
    draw.DrawString(0, 0, "text");
    EXPECT_TRUE(Log().empty());
}

TEST_F(DebugDrawTest, TheLayerDrawsTheWorldAndNothingWhileHidden) {
    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(1.f, 0.5f, 2.f, 1.f);
    ground.CreateBody(box);

    DebugLayer* layer = DebugLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    EXPECT_EQ(layer->GetDebugDraw()->GetFlags(), b2Draw::e_shapeBit | b2Draw::e_jointBit);
    layer->visit();
    ASSERT_EQ(Log().size(), 2u);  // the static box: fill and outline
    EXPECT_EQ(Log()[1].vertices.size(), 4u);

    m_renderer.clearLog();
    layer->setVisible(false);
    layer->visit();
    EXPECT_TRUE(Log().empty());

    // A new level's world is drawn by the same layer.
    PhysicsWorld::Reset();
    layer->setVisible(true);
    layer->visit();
    // Reset took the ground's body away with the old world, and the new one has no bodies. The
    // layer has to draw the current world on each visit, as the old one is gone.
    EXPECT_TRUE(Log().empty());
    layer->release();

    // A layer that goes takes its draw back from the world.
    auto* direct = new DebugLayer();
    ASSERT_TRUE(direct->init());
    EXPECT_EQ(PhysicsWorld::GetDebugDraw(), direct->GetDebugDraw());
    direct->release();
    EXPECT_EQ(PhysicsWorld::GetDebugDraw(), nullptr);
}
