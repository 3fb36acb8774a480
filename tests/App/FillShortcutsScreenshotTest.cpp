// The game itself, run headless with the renderer's fill shortcuts and without: the launch screens
// (the maker's logo on its white layer and the splash over it) and a seeded survival frame of each
// zone look the same both ways. The shortcuts may cut a big quad into parts, whose pixels then
// differ by the rounding of their texture coordinates, and on the software renderer they let
// upright rectangles take its 8-bit path, which filters and blends with rounding of its own (a
// tile of the screen takes it only when every quad in it is upright, so the two runs' tiles
// differ). So "the same" is: no channel more than 8 levels apart, and under 0.5 % of the pixels
// more than 8 levels apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Textures/CCImage.h"
#include "Support/TempDir.h"

namespace {

struct Difference {
    int largest = 0;
    double farShare = 0;  // of the pixels, those more than 8 levels apart in some channel
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    if (a.size() != b.size() || a.empty()) return Difference{256, 1};
    std::size_t far = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        d.largest = std::max(d.largest, most);
        if (most > 8) ++far;
    }
    d.farShare = double(far) / double(a.size() / 4);
    return d;
}

// Runs the game with `args` with the shortcuts off and on; the two last frames' difference.
Difference ShortcutsDifference(const std::string& args, const std::string& what) {
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    testsupport::TempDir dir;
    engine::CCImage pictures[2];
    const char* settings[2] = {"off", "on"};
    for (int i = 0; i < 2; ++i) {
        const std::string picture = dir.file(std::string(settings[i]) + ".png");
        const std::string data = dir.file(std::string("data-") + settings[i]);
        // The run's own exit-time caches are not this test's business; memory errors still fail it.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                    "QUILL_RENDER_SHORTCUTS=" + std::string(settings[i]) + " '" + game.string() +
                                    "' --headless " + args + " --screenshot '" + picture + "' --data-dir '" + data +
                                    "' > '" + dir.file("log.txt") + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_TRUE(pictures[i].initWithImageFile(picture.c_str())) << what << ": " << picture;
    }
    EXPECT_FALSE(pictures[0].image().rgba.empty()) << what;
    return Compare(pictures[0].image().rgba, pictures[1].image().rgba);
}

constexpr int kMostLevels = 8;

bool GameBuilt() { return std::filesystem::exists(std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor"); }

TEST(FillShortcutsScreenshot, TheLaunchScreensLookTheSameWithTheShortcutsAndWithout) {
    if (!GameBuilt()) GTEST_SKIP() << "the game is not built";
    for (int frames : {30, 200}) {
        const Difference d = ShortcutsDifference("--frames " + std::to_string(frames), "launch");
        EXPECT_LE(d.largest, kMostLevels) << "frame " << frames;
        EXPECT_LT(d.farShare, 0.005) << "frame " << frames;
    }
}

// A test a zone, so that each run stays well inside a test's time.
class ZoneFillShortcutsScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoneFillShortcutsScreenshot, TheSurvivalFrameLooksTheSameWithTheShortcutsAndWithout) {
    if (!GameBuilt()) GTEST_SKIP() << "the game is not built";
    const char* zone = GetParam();
    const Difference d = ShortcutsDifference(std::string("--survival --zone ") + zone + " --seed 7 --frames 120", zone);
    EXPECT_LE(d.largest, kMostLevels) << zone;
    EXPECT_LT(d.farShare, 0.005) << zone;
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneFillShortcutsScreenshot, ::testing::Values("forest", "city", "cave", "swamp"));

}  // namespace
