/*
 * Checks that the design size keeps the frame's aspect ratio without going below 480x320, and that
 * the frame height picks the asset folder.
 */
#include "Game/Scenes/Resolution.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResolutionTest, DesignSizeFollowsTheFrameShape) {
    struct Case {
        float w, h, designW, designH;
    };
    // 1136x640 has ratio 1.775, so the height stays 320 and the width grows to 568; 4:3 frames
    // keep 480 and grow to 360.
    for (Case c : {Case{1136, 640, 568, 320}, Case{1024, 768, 480, 360}, Case{960, 640, 480, 320},
                   Case{480, 320, 480, 320}, Case{2048, 1536, 480, 360}}) {
        engine::CCSize size = game::FitDesignSize(engine::CCSize(c.w, c.h));
        EXPECT_NEAR(size.width, c.designW, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(size.height, c.designH, 1e-3) << c.w << "x" << c.h;
    }
}

TEST(ResolutionTest, FolderByFrameHeightAndAnimationScaleIsTheSame) {
    struct Case {
        float height;
        const char* directory;
    };
    // 800 and 801 straddle the limit, which belongs to the lower entry.
    for (Case c : {Case{320, "ipad"}, Case{640, "ipad"}, Case{800, "ipad"}, Case{801, "ipadhd"}, Case{1536, "ipadhd"}}) {
        const game::ResolutionEntry& entry = game::ChooseResolution(c.height);
        EXPECT_EQ(std::string(entry.directory), c.directory) << c.height;
        EXPECT_FLOAT_EQ(entry.factor / (entry.width / game::kDesignWidth), 0.140625f);
    }
}

}  // namespace
