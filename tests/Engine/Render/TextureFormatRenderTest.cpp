// A texture shows the colours of the format the game asked for, however the renderer stores it:
// a 16-bit sheet keeps its quantised look (each channel cut to four bits) and a 32-bit one its bytes.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <vector>

#include "Engine/Textures/CCTexture2D.h"
#include "GLTestSupport.h"

namespace {

using Colour = std::array<int, 4>;

// An 8 x 8 picture of four 4 x 4 quadrants (GL orientation: the first row is the top), premultiplied.
std::vector<uint8_t> Quadrants(const Colour (&colours)[4]) {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Colour& c = colours[(y / 4) * 2 + x / 4];
            for (int k = 0; k < 4; ++k) rgba[size_t(y * 8 + x) * 4 + size_t(k)] = uint8_t(c[size_t(k)]);
        }
    return rgba;
}

// Draws the texture over the whole frame, on black, and reads the middle of each quadrant.
std::array<Colour, 4> DrawQuadrants(engine::CCTexture2D* texture) {
    gltest::Shared().renderer->setProjection(engine::CCSize(gltest::kSize, gltest::kSize),
                                             engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
    const std::vector<uint8_t> rgba = gltest::DrawOverTheFrame(texture->getName());
    const int lo = gltest::kSize / 4, hi = gltest::kSize * 3 / 4;  // y up: the top row is at hi
    return {gltest::Pixel(rgba, lo, hi), gltest::Pixel(rgba, hi, hi), gltest::Pixel(rgba, lo, lo),
            gltest::Pixel(rgba, hi, lo)};
}

TEST(TextureFormatRenderTest, EachFormatShowsItsOwnColours) {
    ASSERT_TRUE(gltest::Shared().renderer) << gltest::Shared().error;
    engine::Renderer::setCurrent(gltest::Shared().renderer);
    // Channels apart (a red/blue swap shows), a half-transparent one, and values between 4-bit steps.
    const Colour picture[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {100, 60, 20, 255}, {0x70, 0x48, 0x29, 0x80}};
    const struct {
        engine::CCTexture2DPixelFormat format;
        Colour shown[4];  // over black, the frame's alpha stays 255
    } cases[] = {
        {engine::kCCTexture2DPixelFormat_RGBA8888, {{255, 0, 0, 255}, {0, 0, 255, 255}, {100, 60, 20, 255}, {0x70, 0x48, 0x29, 255}}},
        // Each channel keeps its top four bits, widened as c * 17: 100 -> 6 -> 102, 0x48 -> 4 -> 68.
        {engine::kCCTexture2DPixelFormat_RGBA4444, {{255, 0, 0, 255}, {0, 0, 255, 255}, {102, 51, 17, 255}, {119, 68, 34, 255}}},
    };
    const std::vector<uint8_t> rgba = Quadrants(picture);
    for (const auto& c : cases) {
        auto* texture = new engine::CCTexture2D();
        ASSERT_TRUE(texture->initWithRGBA(rgba.data(), 8, 8, true, c.format));
        const std::array<Colour, 4> shown = DrawQuadrants(texture);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[size_t(i)], c.shown[i]) << "format " << int(c.format) << ", quadrant " << i;
        texture->release();
    }
    engine::Renderer::setCurrent(nullptr);
}

}  // namespace
