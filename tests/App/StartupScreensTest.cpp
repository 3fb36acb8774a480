// The game itself, run headless from launch: the maker's logo on white first, then the splash
// (the dark red tile under its stripes) with the loading bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Textures/CCImage.h"
#include "Support/TempDir.h"

namespace {

// Share of the frame's pixels within 6 of the colour on every channel.
float Share(const engine::CCImage& image, int r, int g, int b) {
    const auto& rgba = image.image().rgba;
    auto near = [](int value, int wanted) { return value >= wanted - 6 && value <= wanted + 6; };
    size_t hits = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (near(rgba[i], r) && near(rgba[i + 1], g) && near(rgba[i + 2], b)) ++hits;
    return rgba.empty() ? 0.f : static_cast<float>(hits) / static_cast<float>(rgba.size() / 4);
}

TEST(StartupScreens, MakersLogoThenTheSplash) {
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game is not built: " << game;
    testsupport::TempDir dir;
    struct Case {
        int frames;
        const char* what;
        int r, g, b;       // the colour that must fill most of the frame
        float atLeast;
    } cases[] = {
        {30, "the maker's logo on white", 255, 255, 255, 0.6f},
        {200, "the splash's tinted tile", 66, 0, 0, 0.4f},  // the splash is in from 2.4 s
    };
    for (const Case& c : cases) {
        const std::string picture = dir.file("frame" + std::to_string(c.frames) + ".png");
        // The run's own exit-time caches are not this test's business; memory errors still fail it.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    game.string() + "' --headless --frames " + std::to_string(c.frames) +
                                    " --screenshot '" + picture + "' --data-dir '" + dir.file("data") + "' > '" +
                                    dir.file("log.txt") + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        engine::CCImage image;
        ASSERT_TRUE(image.initWithImageFile(picture.c_str())) << c.what;
        EXPECT_GE(Share(image, c.r, c.g, c.b), c.atLeast) << c.what;
    }
}

}  // namespace
