// Upright quads are cut to the viewport with their texture coordinates and colours cut in
// proportion; what cannot be cut without moving a colour, and what is inside, stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Engine/Render/ViewportCut.h"

namespace {

using engine::ccV3F_C4B_T2F;
using engine::ccV3F_C4B_T2F_Quad;
using engine::QuadCut;

const engine::CutBox kBox{0, 0, 100, 50};

ccV3F_C4B_T2F Corner(float x, float y, float u, float v, engine::ccColor4B c = {255, 255, 255, 255}) {
    return {{x, y, 0}, c, {u, v}};
}

// An upright quad from (x0, y0) to (x1, y1) whose texture coordinates run from (u0, v0) to (u1, v1).
ccV3F_C4B_T2F_Quad Upright(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return {Corner(x0, y0, u0, v0), Corner(x1, y0, u1, v0), Corner(x0, y1, u0, v1), Corner(x1, y1, u1, v1)};
}

void ExpectCorner(const ccV3F_C4B_T2F& c, float x, float y, float u, float v, const char* what) {
    EXPECT_FLOAT_EQ(c.vertices.x, x) << what;
    EXPECT_FLOAT_EQ(c.vertices.y, y) << what;
    EXPECT_FLOAT_EQ(c.texCoords.u, u) << what;
    EXPECT_FLOAT_EQ(c.texCoords.v, v) << what;
}

TEST(ViewportCutTest, CutsUprightQuadsToTheBoxInProportion) {
    struct Case {
        const char* name;
        ccV3F_C4B_T2F_Quad quad;
        QuadCut cut;
        float bl[4], tr[4];  // x, y, u, v of the corners after it
    } cases[] = {
        {"inside", Upright(10, 10, 90, 40, 0, 0, 1, 1), QuadCut::Inside, {10, 10, 0, 0}, {90, 40, 1, 1}},
        {"on the edges is inside", Upright(0, 0, 100, 50, 0, 0, 1, 1), QuadCut::Inside, {0, 0, 0, 0}, {100, 50, 1, 1}},
        {"past the right", Upright(50, 10, 150, 40, 0, 0, 1, 1), QuadCut::Cut, {50, 10, 0, 0}, {100, 40, 0.5f, 1}},
        // A background scaled up four times about the middle of the screen.
        {"past every side", Upright(-150, -75, 250, 125, 0, 0, 1, 1), QuadCut::Cut, {0, 0, 0.375f, 0.375f},
         {100, 50, 0.625f, 0.625f}},
        {"mirrored", Upright(150, 10, 50, 40, 0, 0, 1, 1), QuadCut::Cut, {100, 10, 0.5f, 0}, {50, 40, 1, 1}},
        {"wholly outside", Upright(120, 10, 150, 40, 0, 0, 1, 1), QuadCut::Outside, {120, 10, 0, 0}, {150, 40, 1, 1}},
        {"touching from outside", Upright(100, 10, 150, 40, 0, 0, 1, 1), QuadCut::Outside, {100, 10, 0, 0},
         {150, 40, 1, 1}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(engine::CutUprightQuad(c.quad, kBox), c.cut) << c.name;
        ExpectCorner(c.quad.bl, c.bl[0], c.bl[1], c.bl[2], c.bl[3], c.name);
        ExpectCorner(c.quad.tr, c.tr[0], c.tr[1], c.tr[2], c.tr[3], c.name);
        // The other two corners share the first ones' sides.
        ExpectCorner(c.quad.br, c.tr[0], c.bl[1], c.tr[2], c.bl[3], c.name);
        ExpectCorner(c.quad.tl, c.bl[0], c.tr[1], c.bl[2], c.tr[3], c.name);
    }
}

TEST(ViewportCutTest, AFrameTurnedInItsSheetAndAGradientCutAlongTheirOwnAxes) {
    // The sheet holds the frame turned: u runs up the quad, v across it.
    ccV3F_C4B_T2F_Quad turned{Corner(-100, 0, 0.2f, 0.8f), Corner(100, 0, 0.2f, 0.4f), Corner(-100, 50, 0.3f, 0.8f),
                              Corner(100, 50, 0.3f, 0.4f)};
    ASSERT_EQ(engine::CutUprightQuad(turned, kBox), QuadCut::Cut);
    ExpectCorner(turned.bl, 0, 0, 0.2f, 0.6f, "turned bl");
    ExpectCorner(turned.tr, 100, 50, 0.3f, 0.4f, "turned tr, which stays");

    // A colour fading from the bottom to the top, cut at the top: the new top takes the colour there.
    ccV3F_C4B_T2F_Quad fade{Corner(10, 0, 0, 0, {0, 0, 0, 0}), Corner(90, 0, 1, 0, {0, 0, 0, 0}),
                            Corner(10, 100, 0, 1, {200, 100, 50, 255}), Corner(90, 100, 1, 1, {200, 100, 50, 255})};
    ASSERT_EQ(engine::CutUprightQuad(fade, kBox), QuadCut::Cut);
    const engine::ccColor4B half{100, 50, 25, 128};  // 127.5 rounds up
    for (const ccV3F_C4B_T2F* top : {&fade.tl, &fade.tr}) {
        EXPECT_EQ(top->colors.r, half.r);
        EXPECT_EQ(top->colors.g, half.g);
        EXPECT_EQ(top->colors.b, half.b);
        EXPECT_EQ(top->colors.a, half.a);
        EXPECT_FLOAT_EQ(top->texCoords.v, 0.5f);
    }
    EXPECT_EQ(fade.bl.colors.a, 0) << "the corners that stay keep their colours";
}

TEST(ViewportCutTest, LeavesWhatItCannotCutFaithfully) {
    // Turned on the screen: its corners do not share sides.
    ccV3F_C4B_T2F_Quad turned{Corner(40, -10, 0, 0), Corner(160, 0, 1, 0), Corner(30, 40, 0, 1), Corner(150, 50, 1, 1)};
    // Four corner colours that no plane holds: its two triangles blend them apart.
    ccV3F_C4B_T2F_Quad fourColours = Upright(50, 10, 150, 40, 0, 0, 1, 1);
    fourColours.tr.colors = {0, 0, 0, 255};
    // Texture coordinates that no plane holds.
    ccV3F_C4B_T2F_Quad bent = Upright(50, 10, 150, 40, 0, 0, 1, 1);
    bent.tr.texCoords = {0.7f, 1};
    for (ccV3F_C4B_T2F_Quad* q : {&turned, &fourColours, &bent}) {
        const ccV3F_C4B_T2F_Quad before = *q;
        EXPECT_EQ(engine::CutUprightQuad(*q, kBox), QuadCut::Kept);
        EXPECT_EQ(std::memcmp(&before, q, sizeof before), 0);
    }
}

// A square turned 45 degrees about (cx, cy), its diagonals 40 long; u and v follow x and y.
ccV3F_C4B_T2F_Quad Diamond(float cx, float cy) {
    auto at = [&](float x, float y) { return Corner(x, y, (x - cx) / 40 + 0.5f, (y - cy) / 40 + 0.5f); };
    // bl left, br bottom, tl top, tr right: the triangles are its left and right halves.
    return {at(cx - 20, cy), at(cx, cy - 20), at(cx, cy + 20), at(cx + 20, cy)};
}

TEST(ViewportCutTest, ATurnedQuadKeepsTheTrianglesInsideWithTheirValuesWhereTheyLie) {
    const struct {
        const char* name;
        float cx, cy;
        double area;  // of the diamond inside the box
    } cases[] = {
        {"half past the left", 0, 25, 400},
        {"half past the top", 50, 50, 400},
        {"corners past the bottom and the right", 90, 10, 600},  // each cut corner is 20 wide, 10 deep
        {"inside", 50, 25, 800},
        {"outside", -30, 25, 0},
    };
    for (const auto& c : cases) {
        const ccV3F_C4B_T2F_Quad quad = Diamond(c.cx, c.cy);
        ccV3F_C4B_T2F_Quad pieces[engine::kMostCutTriangles];
        const int n = engine::CutQuadToTriangles(quad, kBox, pieces);
        double area = 0;
        for (int i = 0; i < n; ++i) {
            const ccV3F_C4B_T2F_Quad& p = pieces[i];
            EXPECT_EQ(std::memcmp(&p.tl, &p.tr, sizeof p.tl), 0) << c.name << ": a triangle, drawn as a quad";
            area += 0.5 * std::abs(double(p.br.vertices.x - p.bl.vertices.x) * (p.tl.vertices.y - p.bl.vertices.y) -
                                   double(p.tl.vertices.x - p.bl.vertices.x) * (p.br.vertices.y - p.bl.vertices.y));
            for (const ccV3F_C4B_T2F* v : {&p.bl, &p.br, &p.tl}) {
                EXPECT_TRUE(v->vertices.x >= kBox.left && v->vertices.x <= kBox.right && v->vertices.y >= kBox.bottom &&
                            v->vertices.y <= kBox.top)
                    << c.name << ": corner at " << v->vertices.x << ", " << v->vertices.y;
                EXPECT_NEAR(v->texCoords.u, (v->vertices.x - c.cx) / 40 + 0.5f, 1e-5) << c.name;
                EXPECT_NEAR(v->texCoords.v, (v->vertices.y - c.cy) / 40 + 0.5f, 1e-5) << c.name;
            }
        }
        EXPECT_NEAR(area, c.area, 1e-3) << c.name;
    }
}


// A quad's two triangles (and quads side by side) walk the edge they share in opposite directions;
// where the box cuts it, both must get the very same corner, or the rasteriser leaves a pixel
// between them or draws one twice. Sprites turned a little, crossing each side of the box.
TEST(ViewportCutTest, TrianglesThatShareAnEdgeGetTheSameCornerWhereTheBoxCutsIt) {
    const struct {
        const char* name;
        float cx, cy, degrees;
    } cases[] = {
        {"past the left", 3.3f, 21.7f, 20},   {"past the bottom", 47.1f, 2.9f, 20},
        {"past the right", 97.3f, 31.1f, 20}, {"past the top", 61.7f, 48.3f, 20},
        {"past a corner", 98.9f, 1.3f, 33},   {"past the left, turned back", 1.7f, 26.9f, -17},
    };
    for (const auto& c : cases) {
        // Two squares 36 wide side by side, turned about (cx, cy): the second's left edge is the first's right.
        const float a = c.degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
        auto at = [&](float x, float y) {
            return Corner(c.cx + x * cs - y * sn, c.cy + x * sn + y * cs, (x + 36) / 72, (y + 18) / 36);
        };
        const ccV3F_C4B_T2F_Quad quads[2] = {{at(-36, -18), at(0, -18), at(-36, 18), at(0, 18)},
                                             {at(0, -18), at(36, -18), at(0, 18), at(36, 18)}};
        std::vector<engine::ccVertex3F> corners;
        for (const ccV3F_C4B_T2F_Quad& q : quads) {
            ccV3F_C4B_T2F_Quad pieces[engine::kMostCutTriangles];
            const int n = engine::CutQuadToTriangles(q, kBox, pieces);
            for (int i = 0; i < n; ++i)
                for (const ccV3F_C4B_T2F* v : {&pieces[i].bl, &pieces[i].br, &pieces[i].tl}) corners.push_back(v->vertices);
        }
        ASSERT_FALSE(corners.empty()) << c.name;
        for (std::size_t i = 0; i < corners.size(); ++i)
            for (std::size_t j = i + 1; j < corners.size(); ++j) {
                const engine::ccVertex3F &p = corners[i], &q = corners[j];
                const bool near = std::fabs(p.x - q.x) < 1e-3f && std::fabs(p.y - q.y) < 1e-3f;
                if (near) {
                    EXPECT_TRUE(p.x == q.x && p.y == q.y) << c.name << ": corners " << p.x << ", " << p.y << " and "
                                                          << q.x << ", " << q.y << " nearly meet";
                }
            }
    }
}

}  // namespace
