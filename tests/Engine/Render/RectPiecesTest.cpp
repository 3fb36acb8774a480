// What a rectangle leaves of another: the rims must hold exactly the part outside it, without
// overlapping each other or it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Render/RectPieces.h"

namespace {

using engine::RectPiece;

double Area(const RectPiece& r) { return double(r.x1 - r.x0) * double(r.y1 - r.y0); }

double Overlap(const RectPiece& a, const RectPiece& b) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

TEST(RectPiecesTest, RimsHoldExactlyWhatLiesOutsideTheCover) {
    const RectPiece p{0, 0, 100, 60};
    const struct {
        RectPiece cover;
        std::size_t rims;
    } cases[] = {
        {{20, 10, 50, 40}, 4},     // inside: a rim on every side
        {{-10, -10, 110, 70}, 0},  // holds it all
        {{-10, 20, 110, 30}, 2},   // a band across: below and above
        {{30, -5, 40, 70}, 2},     // a band down it: left and right
        {{80, 50, 120, 90}, 2},    // a corner: below, and left of it beside it
        {{0, 0, 100, 30}, 1},      // the lower half, edges shared
    };
    for (const auto& c : cases) {
        RectPiece rims[engine::kMostRims];
        const std::size_t n = engine::RimsAround(p, c.cover, rims);
        ASSERT_EQ(n, c.rims) << c.cover.x0 << "," << c.cover.y0;
        double area = 0;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_GT(Area(rims[i]), 0);
            EXPECT_EQ(Overlap(rims[i], c.cover), 0);
            EXPECT_DOUBLE_EQ(Overlap(rims[i], p), Area(rims[i]));
            for (std::size_t j = i + 1; j < n; ++j) EXPECT_EQ(Overlap(rims[i], rims[j]), 0);
            area += Area(rims[i]);
        }
        EXPECT_DOUBLE_EQ(area, Area(p) - Overlap(p, c.cover));
    }
}

}  // namespace
