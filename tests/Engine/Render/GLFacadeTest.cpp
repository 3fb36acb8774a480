/*
 * Drives the old GL-style calls (matrix stack, shader uniforms, vertex pointers, scissor) and
 * checks what reaches the renderer behind them. The first test installs a recording renderer that
 * draws nothing and reads its log of vertices and colours. The second renders real frames through
 * the fixture and reads pixels on both sides of a clip box's edges.
 */
#include "Engine/Render/CCGLFacade.h"

#include <gtest/gtest.h>

#include "Engine/Nodes/CCLayer.h"
#include "Engine/Render/CCGLProgram.h"
#include "Engine/Render/GLShaders.h"
#include "Engine/Render/MatrixStack.h"
#include "Engine/Render/NullRenderer.h"
#include "RenderFixture.h"

TEST(GLFacade, DebugDrawPathRecordsColourVerticesAndTheGamesOwnDrawCount) {
    engine::NullRenderer null;
    null.setRecording(true);
    engine::Renderer::setCurrent(&null);

    engine::CCGLProgram* shader =
        engine::CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    ASSERT_TRUE(shader);
    GLint colorLocation = shader->getUniformLocationForName("u_color");
    ASSERT_GE(colorLocation, 0);
    engine::kmGLPushMatrix();
    engine::kmGLTranslatef(100, 50, 0);
    shader->use();
    shader->setUniformsForBuiltins();
    shader->setUniformLocationWith4f(colorLocation, 0.5f, 0.25f, 0, 0.5f);
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_Position);
    // Three x, y pairs, tightly packed (stride 0). The log holds them after the translation by
    // (100, 50): the second, (10, 0), has x 110 and the third, (10, 10), has y 60.
    const GLfloat fan[6] = {0, 0, 10, 0, 10, 10};
    engine::ccglVertexAttribPointer(engine::kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, fan);
    engine::ccglDrawArrays(GL_TRIANGLE_FAN, 0, 3);
    // Changed between the two draws, so each log entry must keep the colour it was drawn with:
    // green 0.25 for the fill, alpha 1 for the outline.
    shader->setUniformLocationWith4f(colorLocation, 1, 0.5f, 0, 1);
    engine::ccglDrawArrays(GL_LINE_LOOP, 0, 3);
    CC_INCREMENT_GL_DRAWS(2);  // a solid polygon: fill and outline
    engine::kmGLPopMatrix();

    EXPECT_EQ(null.numberOfDraws(), 2u) << "only the game's own count";
    ASSERT_EQ(null.log().size(), 2u);
    const auto& fill = null.log()[0];
    EXPECT_EQ(fill.mode, GLenum(GL_TRIANGLE_FAN));
    ASSERT_EQ(fill.vertices.size(), 3u);
    EXPECT_FLOAT_EQ(fill.vertices[1].x, 110);
    EXPECT_FLOAT_EQ(fill.vertices[2].y, 60);
    EXPECT_FLOAT_EQ(fill.color.g, 0.25f);
    EXPECT_EQ(null.log()[1].mode, GLenum(GL_LINE_LOOP));
    EXPECT_FLOAT_EQ(null.log()[1].color.a, 1);
    // The renderer is a local of this test, so it must stop being the current one before it is
    // destroyed.
    engine::Renderer::setCurrent(nullptr);
}

namespace {

// A clipping layer as the game writes one: scissor enabled around the base visit.
class ClipLayer : public engine::CCLayer {
public:
    // In points, and passed on as it stands: the layer's own position is not added.
    engine::CCRect clip;
    // The scissor has to stay on until the base visit returns, since that draws the children;
    // turning it off afterwards leaves later siblings whole.
    void visit() override {
        engine::kmGLPushMatrix();
        engine::ccglEnable(GL_SCISSOR_TEST);
        engine::CCEGLView::sharedOpenGLView()->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width,
                                                                  clip.size.height);
        engine::CCLayer::visit();
        engine::ccglDisable(GL_SCISSOR_TEST);
        engine::kmGLPopMatrix();
    }
};

class ClippingRenderTest : public gltest::RenderTest {};

}  // namespace

TEST_F(ClippingRenderTest, ScissorInPointsClipsExactlyTheEnclosedDraws) {
    // Two pixels per point: 128 x 128 points.
    engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
    view->setDesignResolutionSize(128, 128, engine::kResolutionNoBorder);
    engine::CCDirector::sharedDirector()->setOpenGLView(view);
    auto* clipped = new ClipLayer();
    clipped->autorelease();
    clipped->clip = engine::CCRect(50, 50, 25, 10);  // pixels (100, 100) to (150, 120)
    // Covers the whole design area, so only the clip can leave black around the box.
    clipped->addChild(engine::CCLayerColor::create(engine::ccColor4B{255, 0, 0, 255}, 128, 128));
    m_scene->addChild(clipped);
    // Drawn after the clipped layer: must not be clipped.
    auto* after = engine::CCLayerColor::create(engine::ccColor4B{0, 0, 255, 255}, 10, 10);
    m_scene->addChild(after);
    frame();
    // The first two points lie one pixel inside opposite corners of the box, the next two just
    // past its right edge (150) and top edge (120). The blue square, 20 pixels wide, lies wholly
    // outside the box, so a scissor left on would remove it.
    EXPECT_EQ(at(101, 101), (gltest::Px{255, 0, 0, 255}));
    EXPECT_EQ(at(149, 119), (gltest::Px{255, 0, 0, 255}));
    EXPECT_EQ(at(151, 110), (gltest::Px{0, 0, 0, 255}));
    EXPECT_EQ(at(120, 121), (gltest::Px{0, 0, 0, 255}));
    EXPECT_EQ(at(5, 5), (gltest::Px{0, 0, 255, 255}));
    EXPECT_EQ(at(19, 19), (gltest::Px{0, 0, 255, 255}));
}
