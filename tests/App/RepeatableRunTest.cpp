// A headless run is repeatable: the game run twice with the same options, seed and input script
// (each time in a new data folder) draws the same last frame, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Files/AtomicFile.h"
#include "Support/TempDir.h"

namespace {

// Jumps, a slide and a strike, in frame pixels of the 568 x 320 window.
const char* kScript =
    "200 down 0 300 175\n201 move 0 300 100\n202 up 0 300 100\n"
    "400 down 0 300 175\n401 move 0 300 250\n402 up 0 300 250\n"
    "600 down 0 450 175\n602 up 0 450 175\n"
    "800 down 0 300 175\n801 move 0 300 100\n802 up 0 300 100\n";

std::string RunAndShoot(const testsupport::TempDir& dir, const std::string& name, const std::string& seed) {
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    const std::string picture = dir.file(name + ".png");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                game.string() + "' --headless --survival --frames 900 --window 568x320 " + seed +
                                " --input '" + dir.file("input.txt") + "' --screenshot '" + picture +
                                "' --data-dir '" + dir.file(name) + "' > '" + dir.file(name + ".log") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string bytes;
    EXPECT_TRUE(engine::ReadWholeFile(picture, bytes)) << picture;
    return bytes;
}

TEST(RepeatableRun, TheSameSeedAndInputGiveTheSameFrame) {
    if (!std::filesystem::exists(std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor")) GTEST_SKIP();
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("input.txt"), kScript));
    for (const std::string seed : {"--seed 7", ""}) {  // a headless run without --seed has a fixed one
        SCOPED_TRACE(seed.empty() ? "no seed" : seed);
        const std::string first = RunAndShoot(dir, "first", seed);
        const std::string second = RunAndShoot(dir, "second", seed);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == second) << "the two runs' last frames differ";
        std::filesystem::remove_all(dir.file("first"));
        std::filesystem::remove_all(dir.file("second"));
    }
}

}  // namespace
