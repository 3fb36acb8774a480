#include <gtest/gtest.h>

#include "Engine/EngineFixture.h"
#include "Engine/Render/GLTestSupport.h"
#include "Game/Physics/DebugLayer.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

// The debug layer on the real GL renderer (offscreen): the outline of a body shows where the body is.
class DebugDrawGLTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // 32 points per metre
        PhysicsWorld::Reset();
    }
    void TearDown() override {
        engine::Renderer::setCurrent(nullptr);
        PhysicsWorld::Destroy();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
};

TEST_F(DebugDrawGLTest, ABodyShowsAsAFilledOutlinedBox) {
    gltest::GL& gl = gltest::Shared();
    ASSERT_TRUE(gl.renderer) << gl.error;
    engine::Renderer::setCurrent(gl.renderer);
    gl.renderer->setProjection(engine::CCSize(gltest::kSize, gltest::kSize),
                               engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
    gl.renderer->beginFrame(engine::ccColor4F{0, 0, 0, 1});

    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(1.0f, 1.0f, 2.0f, 2.0f);  // 32..96 points on both axes
    ground.CreateBody(box);
    DebugLayer* layer = DebugLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->visit();
    gl.renderer->flush();

    std::vector<uint8_t> rgba;
    gl.context->readPixels(rgba);
    const auto inside = gltest::Pixel(rgba, 64, 64);
    const auto outside = gltest::Pixel(rgba, 150, 150);
    EXPECT_GT(inside[1], 0);              // a static body is drawn in green
    EXPECT_GE(inside[1], inside[0]);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
    bool edge = false;  // the outline runs along x = 32
    for (int y = 40; y < 90 && !edge; ++y)
        for (int x = 30; x <= 34 && !edge; ++x) edge = gltest::Pixel(rgba, x, y)[1] > inside[1];
    EXPECT_TRUE(edge);
}
