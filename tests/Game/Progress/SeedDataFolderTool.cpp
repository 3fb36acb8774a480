// Not a test: a data folder with adventure progress, written by the game's own save code (so its
// digests are in the folder's secure store) for headless runs of the game that need a player who
// has come that far (scripts/story-shots.sh). Run with
//   SEED_DATA_DIR=folder SEED_COMPLETED_LEVELS=n test_Game_Progress --gtest_also_run_disabled_tests
//       --gtest_filter='SeedDataFolder.*'
// and the first n levels are completed with three stars, the next one open.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Game/Progress/GameProgress.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/LevelProgress.h"
#include "FileBackedLaunch.h"
#include "Support/Catalogues.h"
#include "Support/FakePlatformService.h"

namespace {

TEST(SeedDataFolder, DISABLED_CompletedLevels) {
    const char* folder = std::getenv("SEED_DATA_DIR");
    const char* levels = std::getenv("SEED_COMPLETED_LEVELS");
    if (folder == nullptr || levels == nullptr) GTEST_SKIP() << "SEED_DATA_DIR and SEED_COMPLETED_LEVELS name the folder";
    std::filesystem::create_directories(folder);
    const std::string path = std::filesystem::path(folder).string() + "/";
    testsupport::LoadCatalogues();
    testsupport::ScopedPlatformService platform;
    progresstest::Launch(path);
    game::GameProgress& progress = game::GameProgress::Instance();
    const int completed = std::min(std::atoi(levels), game::LevelCatalogue::Instance().GetLevelCount());
    for (int level = 0; level < completed; ++level) {
        game::LevelProgress record;
        record.state = game::LevelProgress::kCompleted;
        record.score = 1000;
        record.time = 60.f;
        record.quest = game::LevelProgress::kGoalBits;
        progress.SetLevelResult(level, record);
    }
    if (completed < game::LevelCatalogue::Instance().GetLevelCount()) progress.OpenLevel(completed);
    EXPECT_EQ(progress.GetCompletedCount(), completed);
    progresstest::Quit();
}

}  // namespace
