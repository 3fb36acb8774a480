// Which quads reach the software rasteriser as rectangles, and an order that draws the rest after
// them without changing what overlaps what.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Render/RectangleScenes.h"

namespace {

using engine::ccColor4B;
using engine::ccV3F_C4B_T2F;
using engine::ccV3F_C4B_T2F_Quad;

constexpr ccColor4B kWhite{255, 255, 255, 255};

ccV3F_C4B_T2F Corner(float x, float y, float u, float v, ccColor4B c = kWhite) { return {{x, y, 0}, c, {u, v}}; }

ccV3F_C4B_T2F_Quad Upright(float x0, float y0, float x1, float y1) {
    return {Corner(x0, y0, 0.25f, 0.75f), Corner(x1, y0, 0.5f, 0.75f), Corner(x0, y1, 0.25f, 0.5f),
            Corner(x1, y1, 0.5f, 0.5f)};
}

// The upright quad turned by `degrees` about its centre, as a sprite's transform turns it.
ccV3F_C4B_T2F_Quad Turned(float x0, float y0, float x1, float y1, float degrees) {
    ccV3F_C4B_T2F_Quad q = Upright(x0, y0, x1, y1);
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, a = degrees * 3.14159265f / 180, c = std::cos(a),
                s = std::sin(a);
    for (ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        const float x = v->vertices.x - cx, y = v->vertices.y - cy;
        v->vertices.x = cx + c * x - s * y;
        v->vertices.y = cy + s * x + c * y;
    }
    return q;
}

TEST(RectangleScenesTest, TellsTheQuadsTheRasteriserTakesAsRectangles) {
    ccV3F_C4B_T2F_Quad triangle = Upright(10, 10, 50, 30);
    triangle.tr = triangle.tl;  // what a turned quad cut to the viewport is drawn as
    ccV3F_C4B_T2F_Quad fourColours = Upright(10, 10, 50, 30);
    fourColours.bl.colors = {255, 0, 0, 255};
    fourColours.br.colors = {0, 255, 0, 255};
    fourColours.tl.colors = {0, 0, 255, 255};
    ccV3F_C4B_T2F_Quad fade = Upright(10, 10, 50, 30);  // alpha from 0 on the left to 255 on the right
    fade.bl.colors.a = fade.tl.colors.a = 0;
    ccV3F_C4B_T2F_Quad skewedTexels = Upright(10, 10, 50, 30);
    skewedTexels.tr.texCoords.u = 0.6f;
    ccV3F_C4B_T2F_Quad quarterTurned = Upright(10, 10, 50, 30);  // corners one place round
    quarterTurned = {quarterTurned.br, quarterTurned.tr, quarterTurned.bl, quarterTurned.tl};
    ccV3F_C4B_T2F_Quad nothing = Upright(10, 10, 10, 30);
    ccV3F_C4B_T2F_Quad depth = Upright(10, 10, 50, 30);
    depth.tr.vertices.z = 1;
    struct Case {
        const char* what;
        ccV3F_C4B_T2F_Quad quad;
        bool rectangle;
    } cases[] = {
        {"upright", Upright(10, 10, 50, 30), true},
        {"mirrored", Upright(50, 10, 10, 30), true},
        {"upside down", Upright(10, 30, 50, 10), true},
        {"turned a quarter", quarterTurned, true},
        {"of no area", nothing, true},
        {"a fade across it", fade, true},
        {"turned a little", Turned(10, 10, 50, 30, 0.5f), false},
        {"turned a lot", Turned(10, 10, 50, 30, 30), false},
        {"a triangle", triangle, false},
        {"four colours", fourColours, false},
        {"texels not in a plane", skewedTexels, false},
        {"depth not in a plane", depth, false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DrawsAsRectangle(c.quad), c.rectangle) << c.what;
}

std::vector<ccV3F_C4B_T2F> Vertices(std::initializer_list<ccV3F_C4B_T2F_Quad> quads) {
    std::vector<ccV3F_C4B_T2F> v;
    for (const ccV3F_C4B_T2F_Quad& q : quads) v.insert(v.end(), {q.bl, q.br, q.tl, q.tr});
    return v;
}

TEST(RectangleScenesTest, QuadsThatAreNotRectanglesGoTogetherWithWhatMustStayBetweenThem) {
    struct Case {
        const char* what;
        std::vector<ccV3F_C4B_T2F> vertices;
        std::vector<uint32_t> order;
        std::size_t before, own;
    } cases[] = {
        {"all rectangles", Vertices({Upright(0, 0, 10, 10), Upright(5, 5, 20, 20)}), {0, 1}, 2, 0},
        {"none", Vertices({Turned(0, 0, 10, 10, 20), Turned(50, 0, 60, 10, 20)}), {0, 1}, 0, 2},
        // 1 is turned; 0 lies under it and 2 over it; 3 is elsewhere.
        {"an arm over a body",
         Vertices({Upright(0, 0, 100, 100), Turned(10, 10, 30, 30, 20), Upright(20, 20, 40, 40),
                   Upright(60, 60, 80, 80)}),
         {0, 3, 1, 2},
         2,
         1},
        // 2 lies over 1 and under 3: it stays between them.
        {"a rectangle between two turned quads",
         Vertices({Upright(200, 0, 210, 10), Turned(10, 10, 30, 30, 10), Upright(20, 20, 40, 40),
                   Turned(35, 35, 50, 50, 10), Upright(300, 0, 310, 10)}),
         {0, 4, 1, 2, 3},
         2,
         3},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> order;
        const engine::SceneGroups groups = engine::GroupForScenes(c.vertices.data(), c.vertices.size() / 4, order);
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(groups.before, c.before) << c.what;
        EXPECT_EQ(groups.own, c.own) << c.what;
    }
}

// Past the boxes tested one by one, the bounds of them all stand for them; the order still draws
// the same picture: quads that touch keep their order, and the turned ones are in the own group.
TEST(RectangleScenesTest, ManyTurnedQuadsKeepEveryOverlapInOrder) {
    std::vector<ccV3F_C4B_T2F> vertices;
    for (int i = 0; i < 100; ++i) {
        const float x = float(i % 10) * 30, y = float(i / 10) * 30;
        const ccV3F_C4B_T2F_Quad q = i % 2 ? Upright(x, y, x + 40, y + 40) : Turned(x, y, x + 20, y + 20, 15);
        vertices.insert(vertices.end(), {q.bl, q.br, q.tl, q.tr});
    }
    std::vector<uint32_t> order;
    const engine::SceneGroups groups = engine::GroupForScenes(vertices.data(), 100, order);
    ASSERT_EQ(order.size(), 100u);
    std::vector<int> at(100);
    for (int k = 0; k < 100; ++k) at[order[k]] = k;
    for (int q = 0; q < 100; q += 2) {
        EXPECT_GE(std::size_t(at[q]), groups.before) << q;
        EXPECT_LT(std::size_t(at[q]), groups.before + groups.own) << q;
    }
    auto box = [&](int q, int i) {
        float lo = 1e9f, hi = -1e9f;
        for (int c = 0; c < 4; ++c) {
            const float v = i == 0 ? vertices[q * 4 + c].vertices.x : vertices[q * 4 + c].vertices.y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    for (int a = 0; a < 100; ++a)
        for (int b = a + 1; b < 100; ++b) {
            const auto [ax0, ax1] = box(a, 0);
            const auto [ay0, ay1] = box(a, 1);
            const auto [bx0, bx1] = box(b, 0);
            const auto [by0, by1] = box(b, 1);
            if (ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1) {
                EXPECT_LT(at[a], at[b]) << a << " and " << b;
            }
        }
}

}  // namespace
