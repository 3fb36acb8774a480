// The game quit at different moments of its life (in the menu, while a level loads, as its run
// starts, in the middle of a run, after fights and a knock-down): the director's end lets go of everything
// the scenes and the caches hold, so the sanitized game exits 0 with no leak and no late access
// to the physics world or a singleton that went before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempDir.h"

namespace {

struct QuitMoment {
    const char* name;
    const char* options;
    int frames;
    bool strikes;  // a script that strikes and jumps, so the run goes on to its end
};

class QuitAnyTime : public ::testing::TestWithParam<QuitMoment> {};

TEST_P(QuitAnyTime, TheGameEndsCleanly) {
    const QuitMoment& moment = GetParam();
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game is not built: " << game;
    testsupport::TempDir dir;
    std::string input;
    if (moment.strikes) {
        input = dir.file("run.txt");
        std::ofstream script(input);
        for (int f = 60, n = 0; f + 2 < moment.frames; f += 24, ++n) {
            if (n % 8 == 7)
                script << f << " down 0 600 350\n" << f + 1 << " move 0 600 200\n" << f + 2 << " up 0 600 200\n";
            else
                script << f << " down 0 600 350\n" << f + 2 << " up 0 600 350\n";
        }
    }
    const std::string log = dir.file("log.txt");
    const std::string command = "ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                game.string() + "' --headless --seed 3 " + moment.options + " --frames " +
                                std::to_string(moment.frames) + (input.empty() ? "" : " --input '" + input + "'") +
                                " --data-dir '" + dir.file("data") + "' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << command << "\n" << text.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitAnyTime,
                         ::testing::Values(QuitMoment{"InTheMenu", "", 400, false},
                                           QuitMoment{"WhileTheLevelLoads", "--survival", 20, false},
                                           QuitMoment{"AsTheRunStarts", "--survival", 60, false},
                                           QuitMoment{"InTheRun", "--survival", 300, false},
                                           QuitMoment{"AfterFightsAndAKnockDown", "--survival", 1500, true}),
                         [](const ::testing::TestParamInfo<QuitMoment>& info) { return std::string(info.param.name); });

}  // namespace
