// Which cells the kept picture is copied into and which keep its quads: a quad dirties every
// cell its inside reaches and no cell it only touches, a cover hides only the cells it holds whole,
// and the rectangles hold each such cell once, rows alike joined.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Render/ScreenCells.h"

namespace {

using engine::ScreenCells;

// The cells `rects` cover, as a row of letters per cell row from the bottom ('.' where none does,
// '2' where two do).
std::vector<std::string> Paint(const std::vector<ScreenCells::Rect>& rects, char letter, std::vector<std::string> rows) {
    for (const ScreenCells::Rect& r : rects)
        for (int y = int(r.bottom / ScreenCells::kCell); y < int(std::ceil(r.top / ScreenCells::kCell)); ++y)
            for (int x = int(r.left / ScreenCells::kCell); x < int(std::ceil(r.right / ScreenCells::kCell)); ++x) {
                char& c = rows[std::size_t(y)][std::size_t(x)];
                c = c == '.' ? letter : '2';
            }
    return rows;
}

TEST(ScreenCellsTest, CopiedCellsAreTheCleanOnesAndKeptOnesTheDirtyOnesNeitherHidden) {
    // 18 x 12 points: five columns (the last one half shown) and three rows.
    struct Case {
        const char* what;
        std::vector<ScreenCells::Rect> dirty, hidden;
        std::vector<std::string> rows;  // from the bottom: c copied, k kept, . neither
        std::size_t copies, keeps;
    };
    const Case cases[] = {
        {"nothing moved", {}, {}, {"ccccc", "ccccc", "ccccc"}, 1, 0},
        {"one cell, its neighbours only touched", {{4, 4, 8, 8}}, {}, {"ccccc", "ckccc", "ccccc"}, 4, 1},
        {"a sliver across a cell edge", {{3.9f, 0, 4.1f, 12}}, {}, {"kkccc", "kkccc", "kkccc"}, 1, 1},
        {"past the screen", {{-5, -5, 1, 1}, {17.5f, 11.5f, 30, 30}}, {}, {"kcccc", "ccccc", "cccck"}, 3, 2},
        {"a cover holding a row and part of the next", {}, {{0, 0, 18, 5}}, {".....", "ccccc", "ccccc"}, 1, 0},
        {"a cover to the edge holds the half-shown column", {}, {{2, 0, 18, 12}}, {"c....", "c....", "c...."}, 1, 0},
        {"a cover short of the edge does not", {}, {{8, 0, 17, 12}}, {"cc..c", "cc..c", "cc..c"}, 2, 0},
        {"a dirty cell under a cover", {{4, 4, 8, 8}, {12, 0, 14, 2}}, {{4, 4, 8, 8}}, {"ccckc", "c.ccc", "ccccc"}, 5, 1},
    };
    for (const Case& c : cases) {
        ScreenCells cells;
        cells.reset(18, 12);
        for (const ScreenCells::Rect& r : c.dirty) cells.markDirty(r);
        for (const ScreenCells::Rect& r : c.hidden) cells.markHidden(r);
        std::vector<ScreenCells::Rect> copies, keeps;
        cells.copyRects(copies);
        cells.keepRects(keeps);
        const std::vector<std::string> none(3, ".....");
        EXPECT_EQ(Paint(keeps, 'k', Paint(copies, 'c', none)), c.rows) << c.what;
        EXPECT_EQ(copies.size(), c.copies) << c.what;
        EXPECT_EQ(keeps.size(), c.keeps) << c.what;
        for (const auto* rects : {&copies, &keeps})
            for (const ScreenCells::Rect& r : *rects) {
                EXPECT_GE(r.left, 0) << c.what;
                EXPECT_GE(r.bottom, 0) << c.what;
                EXPECT_LE(r.right, 18) << c.what;  // clipped to the screen
                EXPECT_LE(r.top, 12) << c.what;
            }
    }
}

}  // namespace
