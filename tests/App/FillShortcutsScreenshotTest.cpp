// The game itself, run headless from launch with the renderer's fill shortcuts and without: the
// maker's logo on its white layer and the splash over it are the same to the byte both ways.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Textures/CCImage.h"
#include "Support/TempDir.h"

namespace {

TEST(FillShortcutsScreenshot, TheLaunchScreensAreTheSameWithTheShortcutsAndWithout) {
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game is not built: " << game;
    testsupport::TempDir dir;
    for (int frames : {30, 200}) {
        engine::CCImage pictures[2];
        const char* settings[2] = {"off", "on"};
        for (int i = 0; i < 2; ++i) {
            const std::string picture = dir.file(std::string(settings[i]) + std::to_string(frames) + ".png");
            const std::string data = dir.file(std::string("data-") + settings[i] + std::to_string(frames));
            // The run's own exit-time caches are not this test's business; memory errors still fail it.
            const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                        "QUILL_RENDER_SHORTCUTS=" + std::string(settings[i]) + " '" + game.string() +
                                        "' --headless --frames " + std::to_string(frames) + " --screenshot '" +
                                        picture + "' --data-dir '" + data + "' > '" + dir.file("log.txt") + "' 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            ASSERT_TRUE(pictures[i].initWithImageFile(picture.c_str())) << picture;
        }
        ASSERT_FALSE(pictures[0].image().rgba.empty());
        EXPECT_TRUE(pictures[0].image().rgba == pictures[1].image().rgba) << "frame " << frames << " differs";
    }
}

}  // namespace
