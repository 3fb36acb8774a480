// Turned quads reaching past the screen are cut to it as triangles. With the cut and without it the
// picture may differ only on the quads' outline, and only by the rasteriser's rounding: it puts
// each corner on a grid of a 256th of a pixel, and the corners the cut puts on the screen's edge
// land on that grid elsewhere than the corners off the screen did, so the outline passes on the
// other side of a pixel centre lying within half a step of it (a step is allowed here, as the
// corners themselves are floats). Inside the quads and along the edges they share nothing may
// change: there a lost or doubled pixel is a gap or a seam.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Engine/Nodes/CCNode.h"
#include "Engine/Render/GLRenderer.h"
#include "RenderFixture.h"

namespace {

// Three translucent tiles in a row, each w x h, the row turned by `turn` radians about its middle
// at (x, y): the corners the tiles share are the very same points, as a tiled strip's are.
class TileRow : public engine::CCNode {
public:
    TileRow(double w, double h, double x, double y, double turn) {
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k) {
                const double lx = (k - 1.5) * w, ly = (j - 0.5) * h;
                m_grid[j][k] = engine::CCPoint(float(x + lx * std::cos(turn) - ly * std::sin(turn)),
                                               float(y + lx * std::sin(turn) + ly * std::cos(turn)));
            }
    }
    void draw() override {
        const engine::ccColor4B c{200, 200, 200, 128};  // 100 over black once, 150 twice
        const engine::ccColor4B colours[4] = {c, c, c, c};
        for (int k = 0; k < 3; ++k) {
            const engine::CCPoint corners[4] = {m_grid[0][k], m_grid[0][k + 1], m_grid[1][k], m_grid[1][k + 1]};
            engine::Renderer::current()->drawColorQuad(corners, colours, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        }
    }
    // How far (x, y) lies from the row's outline, in pixels.
    double fromOutline(double x, double y) const {
        auto segment = [x, y](engine::CCPoint a, engine::CCPoint b) {
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
            const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
        };
        return std::min({segment(m_grid[0][0], m_grid[0][3]), segment(m_grid[1][0], m_grid[1][3]),
                         segment(m_grid[0][0], m_grid[1][0]), segment(m_grid[0][3], m_grid[1][3])});
    }

private:
    std::array<std::array<engine::CCPoint, 4>, 2> m_grid;
};

struct Placement {
    double w, h, x, y, turn;
};

class ViewportCutRenderTest : public gltest::RenderTest {
protected:
    void TearDown() override {
        gltest::Shared().renderer->setFillShortcuts(true);
        RenderTest::TearDown();
    }
};

}  // namespace

TEST_F(ViewportCutRenderTest, TurnedTilesCutToTheScreenChangeNoPixelButOnTheirOutline) {
    engine::CCDirector::sharedDirector()->setClearColor(engine::ccColor4F{0, 0, 0, 1});
    engine::GLRenderer* gl = gltest::Shared().renderer;
    std::vector<Placement> placements = {
        {60, 40, 3.3, 127.6, 0.3},     // past the left
        {60, 40, 128.1, 4.1, 1.1},     // past the bottom
        {60, 40, 251.7, 128.2, -0.4},  // past the right
        {60, 40, 128.4, 252.9, 2.0},   // past the top
        {90, 70, 250.2, 3.7, 0.7},     // past a corner
        {700, 20, 128.3, 128.9, 0.2},  // past two sides
        // A corner where the cut crosses an edge two tiles share was once found from each end of it
        // and came out a float step apart: a pixel drawn twice.
        {785.40082894265652, 61.52947185235098, 291.03306568413973, 72.689694263041019, 5.5459114095624029},
        {132.08844642154872, 131.02566937357187, -41.4500717446208, 75.640433110296726, 3.5930331670649331},
    };
    std::mt19937 rng(7);  // rows of every size, place and turn; most reach past the screen
    auto uniform = [&rng](double from, double to) { return from + (to - from) * (double(rng()) / 4294967296.0); };
    for (int i = 0; i < 1500; ++i) {
        const double w = uniform(1, 300), h = uniform(1, 150);
        placements.push_back({w, h, uniform(-80, 336), uniform(-80, 336), uniform(0, 6.2831853)});
    }
    constexpr double kStep = 1.0 / 256;  // of a pixel: the grid the rasteriser puts the corners on
    int cut = 0;
    for (const Placement& p : placements) {
        SCOPED_TRACE(testing::Message() << "tiles " << p.w << " x " << p.h << " at " << p.x << ", " << p.y
                                        << " turned " << p.turn);
        m_scene->removeAllChildren();
        auto* row = new TileRow(p.w, p.h, p.x, p.y, p.turn);
        row->autorelease();
        m_scene->addChild(row);
        gl->setFillShortcuts(false);
        frame();
        const std::vector<uint8_t> whole = m_pixels;
        const unsigned triangles = gl->lastFrameStats().triangles;
        gl->setFillShortcuts(true);
        frame();
        cut += gl->lastFrameStats().triangles != triangles;
        for (int y = 0; y < gltest::kSize; ++y)
            for (int x = 0; x < gltest::kSize; ++x) {
                const gltest::Px a = gltest::Pixel(whole, x, y), b = gltest::Pixel(m_pixels, x, y);
                if (a == b) continue;
                EXPECT_LT(row->fromOutline(x + 0.5, y + 0.5), kStep)
                    << "pixel " << x << ", " << y << ": " << a[0] << " uncut, " << b[0] << " cut";
            }
    }
    EXPECT_GT(cut, int(placements.size()) / 2) << "the rows were cut";
}
