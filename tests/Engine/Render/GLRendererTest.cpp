#include "Engine/Render/GLRenderer.h"

#include <gtest/gtest.h>

#include "Engine/Render/GLContext.h"

namespace {

// A 64x64 offscreen context with a projection of one point per pixel.
class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GLContextOptions opts;
        opts.width = 64;
        opts.height = 64;
        opts.headless = true;
        std::string error;
        // One context for the whole program: the GL driver stays loaded, so leak reports can name it.
        static std::unique_ptr<engine::GLContext>* shared = new std::unique_ptr<engine::GLContext>(
            engine::GLContext::Create(opts, &error));
        m_context = shared->get();
        ASSERT_TRUE(m_context) << error;
        ASSERT_TRUE(m_renderer.init(&error)) << error;
        engine::kmGLFreeAll();
        engine::kmGLMatrixMode(engine::KM_GL_PROJECTION);
        engine::kmMat4 ortho;
        engine::kmMat4OrthographicProjection(&ortho, 0, 64, 0, 64, -1024, 1024);
        engine::kmGLLoadMatrix(&ortho);
        engine::kmGLMatrixMode(engine::KM_GL_MODELVIEW);
        m_renderer.setViewport(0, 0, 64, 64);
        m_renderer.clear(0, 0, 0, 1);
    }

    // RGBA at (x, y) in GL orientation (y up).
    std::array<int, 4> pixel(int x, int y) {
        m_renderer.flush();
        std::vector<uint8_t> rgba;
        m_context->readPixels(rgba);
        const uint8_t* p = &rgba[(size_t(y) * 64 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static engine::Quad Rect(float x, float y, float w, float h, GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
        engine::Quad q;
        q.tl = {x, y + h, 0, r, g, b, a, 0, 0};
        q.bl = {x, y, 0, r, g, b, a, 0, 1};
        q.tr = {x + w, y + h, 0, r, g, b, a, 1, 0};
        q.br = {x + w, y, 0, r, g, b, a, 1, 1};
        return q;
    }

    engine::GLContext* m_context = nullptr;
    engine::GLRenderer m_renderer;
};

}  // namespace

TEST_F(GLRendererTest, QuadsLandWhereTheModelViewPutsThem) {
    engine::kmMat4 mv;
    engine::kmMat4Identity(&mv);
    engine::Quad red = Rect(10, 10, 10, 10, 255, 0, 0, 255);
    m_renderer.submitQuads(0, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, &red, 1, mv);
    mv.mat[12] = 30;  // translate the second quad by 30 points
    engine::Quad green = Rect(10, 10, 10, 10, 0, 255, 0, 255);
    m_renderer.submitQuads(0, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, &green, 1, mv);
    m_renderer.resetDrawCalls();
    EXPECT_EQ(pixel(15, 15), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(45, 15), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(25, 15), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(15, 25), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(m_renderer.drawCalls(), 1u) << "same texture and blend: one draw call";
}

TEST_F(GLRendererTest, TexturesBlendAndScissor) {
    // A 2x1 texture: left opaque blue, right premultiplied half-transparent white.
    const uint8_t texels[8] = {0, 0, 255, 255, 128, 128, 128, 128};
    GLuint tex = m_renderer.createTexture(texels, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    m_renderer.setTextureFiltering(tex, false);
    engine::kmMat4 mv;
    engine::kmMat4Identity(&mv);
    engine::Quad q = Rect(0, 0, 64, 64, 255, 255, 255, 255);
    m_renderer.submitQuads(tex, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, &q, 1, mv);
    EXPECT_EQ(pixel(10, 30), (std::array<int, 4>{0, 0, 255, 255}));
    auto right = pixel(50, 30);
    EXPECT_NEAR(right[0], 128, 2);
    EXPECT_NEAR(right[2], 128, 2);

    // Scissor: only the box (0,0)-(16,16) gets the red quad.
    m_renderer.clear(0, 0, 0, 1);
    m_renderer.setScissorEnabled(true);
    m_renderer.setScissorRect(0, 0, 16, 16);
    engine::Quad red = Rect(0, 0, 64, 64, 255, 0, 0, 255);
    m_renderer.submitQuads(0, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, &red, 1, mv);
    m_renderer.setScissorEnabled(false);
    EXPECT_EQ(pixel(8, 8)[0], 255);
    EXPECT_EQ(pixel(30, 30)[0], 0);
    m_renderer.deleteTexture(tex);
}

TEST_F(GLRendererTest, PrimitivesUseTheirColourAndModelView) {
    engine::kmMat4 mv;
    engine::kmMat4Identity(&mv);
    mv.mat[0] = 2;  // scale x by 2
    mv.mat[5] = 2;
    const float fan[8] = {2, 2, 10, 2, 10, 10, 2, 10};  // 8x8 box, scaled to 4..20
    const float yellow[4] = {1, 1, 0, 1};
    m_renderer.drawPrimitive(GL_TRIANGLE_FAN, fan, 4, yellow, 1, mv);
    EXPECT_EQ(pixel(12, 12), (std::array<int, 4>{255, 255, 0, 255}));
    EXPECT_EQ(pixel(24, 12), (std::array<int, 4>{0, 0, 0, 255}));
}
