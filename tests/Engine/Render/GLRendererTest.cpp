#include "Engine/Render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Render/MatrixStack.h"
#include "GLTestSupport.h"

namespace {

using Px = std::array<int, 4>;

class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::GL& gl = gltest::Shared();
        ASSERT_TRUE(gl.renderer) << gl.error;
        m_gl = gl.renderer;
        engine::Renderer::setCurrent(m_gl);
        m_gl->setProjection(engine::CCSize(gltest::kSize, gltest::kSize),
                            engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
        m_gl->beginFrame(engine::ccColor4F{0, 0, 0, 1});
        m_gl->resetNumberOfDraws();
    }
    void TearDown() override { engine::Renderer::setCurrent(nullptr); }

    Px pixel(int x, int y) {
        m_gl->flush();
        std::vector<uint8_t> rgba;
        gltest::Shared().context->readPixels(rgba);
        return gltest::Pixel(rgba, x, y);
    }

    static engine::ccV3F_C4B_T2F_Quad Rect(float x, float y, float w, float h, engine::ccColor4B c) {
        engine::ccV3F_C4B_T2F_Quad q;
        q.bl = {{x, y, 0}, c, {0, 1}};
        q.br = {{x + w, y, 0}, c, {1, 1}};
        q.tl = {{x, y + h, 0}, c, {0, 0}};
        q.tr = {{x + w, y + h, 0}, c, {1, 0}};
        return q;
    }

    engine::GLRenderer* m_gl = nullptr;
};

const engine::ccBlendFunc kPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

}  // namespace

TEST_F(GLRendererTest, QuadsFollowTheModelViewAndMergeIntoOneDraw) {
    auto red = Rect(10, 10, 10, 10, {255, 0, 0, 255});
    m_gl->submitQuads(0, kPremultiplied, &red, 1);
    m_gl->pushMatrix();
    m_gl->translate(30, 0);  // the second quad lands 30 points to the right
    auto green = Rect(10, 10, 10, 10, {0, 255, 0, 255});
    m_gl->submitQuads(0, kPremultiplied, &green, 1);
    m_gl->popMatrix();
    EXPECT_EQ(pixel(15, 15), (Px{255, 0, 0, 255}));
    EXPECT_EQ(pixel(45, 15), (Px{0, 255, 0, 255}));
    EXPECT_EQ(pixel(25, 15), (Px{0, 0, 0, 255}));
    EXPECT_EQ(pixel(15, 25), (Px{0, 0, 0, 255}));
    EXPECT_EQ(m_gl->numberOfDraws(), 1u) << "same texture and blend: one draw call";

    // A different blend function starts a new draw.
    m_gl->submitQuads(0, kPremultiplied, &red, 1);
    m_gl->submitQuads(0, {GL_ONE, GL_ONE}, &red, 1);
    m_gl->flush();
    EXPECT_EQ(m_gl->numberOfDraws(), 3u);
}

TEST_F(GLRendererTest, TexturesBlendAndScissor) {
    // A 2x1 texture: left opaque blue, right premultiplied half-transparent white.
    const uint8_t texels[8] = {0, 0, 255, 255, 128, 128, 128, 128};
    GLuint tex = m_gl->createTexture(texels, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    m_gl->setTextureFiltering(tex, false);
    auto q = Rect(0, 0, 64, 64, {255, 255, 255, 255});
    m_gl->submitQuads(tex, kPremultiplied, &q, 1);
    EXPECT_EQ(pixel(10, 30), (Px{0, 0, 255, 255}));
    Px right = pixel(50, 30);
    EXPECT_NEAR(right[0], 128, 2);
    EXPECT_NEAR(right[2], 128, 2);

    // Scissor: only the box (0,0)-(16,16) gets the red quad; nesting keeps the inner one.
    m_gl->clear(0, 0, 0, 1);
    m_gl->pushScissor(0, 0, 16, 16);
    auto red = Rect(0, 0, 64, 64, {255, 0, 0, 255});
    m_gl->submitQuads(0, kPremultiplied, &red, 1);
    m_gl->popScissor();
    EXPECT_EQ(pixel(8, 8)[0], 255);
    EXPECT_EQ(pixel(30, 30)[0], 0);
    m_gl->deleteTexture(tex);
}

TEST_F(GLRendererTest, PrimitivesAndTheMatrixFacade) {
    engine::kmGLPushMatrix();
    engine::kmGLScalef(2, 2, 1);
    const engine::CCPoint fan[4] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};  // 8x8 box, scaled to 4..20
    m_gl->drawPrimitives(GL_TRIANGLE_FAN, fan, 4, engine::ccColor4F{1, 1, 0, 1}, 1);
    engine::kmMat4 mv;
    engine::kmGLGetMatrix(engine::KM_GL_MODELVIEW, &mv);
    EXPECT_FLOAT_EQ(mv.mat[0], 2);
    engine::kmGLPopMatrix();
    EXPECT_EQ(m_gl->matrixDepth(), 0u);
    EXPECT_EQ(pixel(12, 12), (Px{255, 255, 0, 255}));
    EXPECT_EQ(pixel(24, 12), (Px{0, 0, 0, 255}));
}

// A frame's batches take the spare buffers in turn: a big batch that landed in another buffer
// each frame left every buffer as big as it, and a long run's resident set crept up.
TEST_F(GLRendererTest, BatchBuffersKeepWhatRecentFramesNeededNotTheBiggestEachEverHeld) {
    constexpr int kBatches = 24, kBigQuads = 6000;
    const std::vector<engine::ccV3F_C4B_T2F_Quad> many(kBigQuads, Rect(4, 4, 2, 2, {100, 50, 25, 128}));
    const auto one = Rect(4, 4, 2, 2, {25, 50, 100, 128});
    // Overlapping and of two blend functions by turns: no batch joins another.
    const engine::ccBlendFunc blends[2] = {kPremultiplied, {GL_ONE, GL_ONE}};
    auto frame = [&](int big) {
        m_gl->beginFrame(engine::ccColor4F{0, 0, 0, 1});
        for (int b = 0; b < kBatches; ++b) {
            if (b == big) m_gl->submitQuads(0, blends[b % 2], many.data(), many.size());
            else m_gl->submitQuads(0, blends[b % 2], &one, 1);
        }
        m_gl->endFrame();
    };
    const std::size_t frameVertices = 4 * (kBigQuads + kBatches - 1);
    for (int i = 0; i < 3 * kBatches; ++i) frame(i % kBatches);
    // A few frames' worth, not the big batch in each of the buffers.
    EXPECT_LE(m_gl->keptVertexCapacity(), 10 * frameVertices);

    // A steady run keeps its buffers: nothing is given back to be taken again the next frame.
    frame(3);
    const std::size_t kept = m_gl->keptVertexCapacity();
    EXPECT_GE(kept, frameVertices);
    frame(3);
    EXPECT_EQ(m_gl->keptVertexCapacity(), kept);
}

// A large texture deleted is written again by the next one made of its size and format (its
// storage, which the driver may still hold, is not doubled), never shows the old texels then, and
// is deleted for good once its few frames are up.
TEST_F(GLRendererTest, ALargeTextureDeletedIsTakenByTheNextOfItsSizeOrGoesAfterAFewFrames) {
    constexpr int kSide = 1024;  // 4 MB of texels
    auto solid = [](int width, int height, engine::ccColor4B c) {
        std::vector<uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = c.r;
            rgba[i + 1] = c.g;
            rgba[i + 2] = c.b;
            rgba[i + 3] = c.a;
        }
        return rgba;
    };
    const std::vector<uint8_t> red = solid(kSide, kSide, {255, 0, 0, 255});
    struct Case {
        int width, height;
        bool written;  // into the deleted one's storage
    };
    for (const Case& c : {Case{kSide, kSide, true}, Case{kSide, kSide + 16, false}, Case{64, 64, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const GLuint old = m_gl->createTexture(red.data(), kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE);
        EXPECT_EQ(gltest::Pixel(gltest::DrawOverTheFrame(old), 128, 128), (Px{255, 0, 0, 255}));
        m_gl->deleteTexture(old);
        EXPECT_TRUE(glIsTexture(old)) << "kept for the next texture like it";
        const std::vector<uint8_t> green = solid(c.width, c.height, {0, 255, 0, 255});
        const GLuint next = m_gl->createTexture(green.data(), c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE);
        EXPECT_EQ(next == old, c.written);
        EXPECT_EQ(gltest::Pixel(gltest::DrawOverTheFrame(next), 128, 128), (Px{0, 255, 0, 255}));
        m_gl->deleteTexture(next);
        for (int frame = 0; frame < 60; ++frame) {  // a second
            m_gl->beginFrame(engine::ccColor4F{0, 0, 0, 1});
            m_gl->endFrame();
        }
        EXPECT_FALSE(glIsTexture(old));
        EXPECT_FALSE(glIsTexture(next));
    }
}

TEST(GLContextTest, AnOffscreenContextLeavesTheSoftwareRendererAThreadCount) {
    ASSERT_TRUE(gltest::Shared().context) << gltest::Shared().error;
    // Whoever ran the tests may have chosen a number, or the context set the engine's; never left unset.
    const char* threads = std::getenv("LP_NUM_THREADS");
    ASSERT_TRUE(threads);
    const std::string chosen = threads;

    // Unset, the engine picks 4 rather than one thread per core; a caller's choice wins.
    unsetenv("LP_NUM_THREADS");
    engine::LimitSoftwareRendererThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "4");
    setenv("LP_NUM_THREADS", "2", 1);
    engine::LimitSoftwareRendererThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2");
    setenv("LP_NUM_THREADS", chosen.c_str(), 1);
}

// However many frames are presented, the driver never holds more than two unfinished.
TEST(GLContextTest, PresentingKeepsAtMostTwoFramesInFlight) {
    engine::GLContext* context = gltest::Shared().context;
    engine::GLRenderer* gl = gltest::Shared().renderer;
    ASSERT_TRUE(context && gl) << gltest::Shared().error;
    gl->setProjection(engine::CCSize(gltest::kSize, gltest::kSize), engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
    for (int frame = 0; frame < 12; ++frame) {
        gl->beginFrame(engine::ccColor4F{0, 0, 0, 1});
        for (int i = 0; i < 40; ++i) {  // some work for each frame
            const engine::CCPoint corners[4] = {{0, 0}, {256, 0}, {0, 256}, {256, 256}};
            const engine::ccColor4B c{uint8_t(i * 6), 40, 90, 128};
            const engine::ccColor4B colours[4] = {c, c, c, c};
            gl->drawColorQuad(corners, colours, engine::ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
            gl->flush();
        }
        gl->endFrame();
        context->swapBuffers();
        EXPECT_LE(context->framesInFlight(), engine::GLContext::kFramesInFlight);
        if (context->hasFences()) {
            EXPECT_GE(context->framesInFlight(), 1u) << "each presented frame has its fence";
        }
    }
}
