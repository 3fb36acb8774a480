// What a frame drew so far: a rectangle overlaps what was added when they share an inside point,
// wherever they lie on the grid's cells, and not when they only meet along an edge.
#include <gtest/gtest.h>

#include "Engine/Render/DrawnAreas.h"

namespace {

using Rect = engine::DrawnAreas::Rect;

TEST(DrawnAreasTest, ARectangleOverlapsWhatWasAddedOnlyWhereTheyShareAnInsidePoint) {
    engine::DrawnAreas drawn;
    drawn.reset(256, 200);
    drawn.add({40, 40, 90, 70});      // across cells
    drawn.add({-30, 150, 10, 260});   // past the grid's left and top edges
    drawn.add({300, -50, 400, -10});  // wholly off the grid
    const struct {
        const char* what;
        Rect r;
        bool overlaps;
    } cases[] = {
        {"inside", {50, 50, 60, 60}, true},
        {"holding it", {0, 0, 200, 100}, true},
        {"a corner in another cell", {85, 65, 130, 130}, true},
        {"meeting its right edge", {90, 40, 120, 70}, false},
        {"meeting its top edge", {40, 70, 90, 100}, false},
        {"beside it in the same cells", {91, 40, 95, 70}, false},
        {"in the part past the left edge", {-20, 160, -5, 170}, true},
        {"off the grid where nothing is", {-20, 10, -5, 20}, false},
        {"off the grid over what is there", {350, -40, 360, -30}, true},
        {"nothing (no width)", {50, 50, 50, 60}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn.overlaps(c.r), c.overlaps) << c.what;

    drawn.reset(256, 200);
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(drawn.overlaps({50, 50, 60, 60})) << "a reset forgets what was added";
}

}  // namespace
