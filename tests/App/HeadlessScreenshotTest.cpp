// The game itself, run headless into a survival level with --physics-debug: it ends cleanly and
// its last frame shows the outlines of the level's static bodies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Textures/CCImage.h"
#include "Support/TempDir.h"

namespace {

// Box2D draws static bodies' outlines in (0.5, 0.9, 0.5).
bool IsStaticOutline(const uint8_t* p) {
    auto near = [](int value, int wanted) { return value >= wanted - 3 && value <= wanted + 3; };
    return near(p[0], 127) && near(p[1], 229) && near(p[2], 127);
}

const std::filesystem::path kGame = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";

// The command that runs the game headless with `options` under the video driver `driver`, its
// saves and its log in `dir`. The run's own exit-time caches are not these tests' business;
// memory errors still fail them.
std::string HeadlessRun(const testsupport::TempDir& dir, const std::string& driver, const std::string& options) {
    return "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=" + driver + " SDL_AUDIODRIVER=dummy '" + kGame.string() +
           "' --headless " + options + " --data-dir '" + dir.file("data") + "' > '" + dir.file("log.txt") + "' 2>&1";
}

TEST(HeadlessScreenshot, PhysicsDebugDrawsTheLevelsBodies) {
    if (!std::filesystem::exists(kGame)) GTEST_SKIP() << "the game is not built: " << kGame;
    testsupport::TempDir dir;
    const std::string picture = dir.file("level.png");
    const std::string command =
        HeadlessRun(dir, "offscreen", "--survival --physics-debug --frames 120 --screenshot '" + picture + "'");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    engine::CCImage image;
    ASSERT_TRUE(image.initWithImageFile(picture.c_str()));
    const auto& rgba = image.image().rgba;
    int outline = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) outline += IsStaticOutline(&rgba[i]) ? 1 : 0;
    EXPECT_GT(outline, 500) << "outline pixels in a " << image.getWidth() << " x " << image.getHeight() << " frame";
}

// --headless renders offscreen even when the environment names another video driver: the dummy
// driver has no GL, so a run that followed it would fail to make its context.
TEST(HeadlessScreenshot, HeadlessIgnoresTheEnvironmentsVideoDriver) {
    if (!std::filesystem::exists(kGame)) GTEST_SKIP() << "the game is not built: " << kGame;
    testsupport::TempDir dir;
    const std::string picture = dir.file("menu.png");
    const std::string command = HeadlessRun(dir, "dummy", "--frames 3 --screenshot '" + picture + "'");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    engine::CCImage image;
    EXPECT_TRUE(image.initWithImageFile(picture.c_str()));
}

}  // namespace
