// Big pictures are uploaded at the end of the frame after the one that made them and their pixels
// let go a frame later, one piece of work a frame; one drawn before its turn is uploaded then, and
// one freed before its turn is left out.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/Image.h"
#include "GLTestSupport.h"

namespace {

// A 1024 x 1024 opaque picture (4 MB): left half red, right half blue.
engine::Image BigPicture() {
    engine::Image image;
    image.width = image.height = 1024;
    image.hasAlpha = true;
    image.premultiplied = true;
    image.rgba.resize(size_t(1024) * 1024 * 4);
    for (size_t i = 0; i < size_t(1024) * 1024; ++i) {
        const bool left = i % 1024 < 512;
        image.rgba[i * 4] = left ? 255 : 0;
        image.rgba[i * 4 + 2] = left ? 0 : 255;
        image.rgba[i * 4 + 3] = 255;
    }
    return image;
}

class DeferredUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::GL& gl = gltest::Shared();
        ASSERT_TRUE(gl.renderer) << gl.error;
        engine::Renderer::setCurrent(gl.renderer);
        gl.renderer->setProjection(engine::CCSize(gltest::kSize, gltest::kSize),
                                   engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
        m_format = engine::CCTexture2D::defaultAlphaPixelFormat();
        engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGBA8888);
        while (engine::CCTexture2D::runDeferredUpload()) {
        }
    }
    void TearDown() override {
        engine::CCTexture2D::setDefaultAlphaPixelFormat(m_format);
        engine::Renderer::setCurrent(nullptr);
    }
    engine::CCTexture2DPixelFormat m_format = engine::kCCTexture2DPixelFormat_RGBA8888;

    // Draws the texture over the frame and reads the pixels left and right of the middle.
    std::pair<std::array<int, 4>, std::array<int, 4>> Draw(GLuint name) {
        const std::vector<uint8_t> rgba = gltest::DrawOverTheFrame(name);
        return {gltest::Pixel(rgba, 32, 128), gltest::Pixel(rgba, 224, 128)};
    }
};

TEST_F(DeferredUploadTest, ABigPictureUploadsAtTheNextFrameEndAndItsPixelsGoAFrameLater) {
    auto* texture = new engine::CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(BigPicture()));
    EXPECT_FALSE(engine::CCTexture2D::runDeferredUpload()) << "the frame that made it has done enough";
    EXPECT_TRUE(engine::CCTexture2D::runDeferredUpload());   // the upload
    EXPECT_TRUE(engine::CCTexture2D::runDeferredUpload());   // its pixels let go
    EXPECT_FALSE(engine::CCTexture2D::runDeferredUpload());
    const auto [left, right] = Draw(texture->getName());
    EXPECT_EQ(left, (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(right, (std::array<int, 4>{0, 0, 255, 255}));
    texture->release();
}

TEST_F(DeferredUploadTest, OneDrawnBeforeItsTurnUploadsThenAndOneFreedBeforeItIsLeftOut) {
    auto* drawn = new engine::CCTexture2D();
    ASSERT_TRUE(drawn->initWithImage(BigPicture()));
    const auto [left, right] = Draw(drawn->getName());
    EXPECT_EQ(left, (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(right, (std::array<int, 4>{0, 0, 255, 255}));
    auto* freed = new engine::CCTexture2D();
    ASSERT_TRUE(freed->initWithImage(BigPicture()));
    freed->release();
    EXPECT_TRUE(engine::CCTexture2D::runDeferredUpload());  // the drawn one's pixels let go
    EXPECT_FALSE(engine::CCTexture2D::runDeferredUpload());
    EXPECT_FALSE(engine::CCTexture2D::runDeferredUpload());
    drawn->release();
}

}  // namespace
