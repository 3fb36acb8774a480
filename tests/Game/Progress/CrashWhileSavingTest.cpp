// A child process saves progress in a loop and is killed at random moments, 200 times (four
// independent series of 50, so that ctest runs them side by side). After every
// kill a new launch must find every collection: the new data, the old data or the data restored
// from its backup, never progress reset to a first start.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "Game/Settings/KeychainWrapper.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"
#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/FileSecureItemStore.h"
#include "FileBackedLaunch.h"
#include "ProgressEnv.h"

#include <gtest/gtest.h>
#include "Support/Catalogues.h"

using namespace game;

namespace {

constexpr int kSeries = 4;
constexpr int kKills = 50;  // per series

void InstallFileSecureStore(const std::string& folder) {
    ISecurePersister::SetInstance(
        std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(folder)));
}

// The child: launches and saves changes of every synchronised store until it is killed.
[[noreturn]] void SaveForever(const std::string& folder, int readyPipe) {
    SetWritableFolder(folder);
    InstallFileSecureStore(folder);
    StartProgressServices();
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) _exit(2);
    for (uint32_t i = 1;; ++i) {
        Inventory::Instance().Add(ProductCrystals, 1);
        LevelProgress r = GameProgress::Instance().GetLevelProgress(0);
        r.score += 1;
        GameProgress::Instance().SetLevelResult(0, r);
        GameAchievements::Instance().Increment(AchievementId(12));
        GameAchievements::Instance().ReportChanged(false);
        CharacterData::Instance().SetLastSurvivalZone(1 + static_cast<int32_t>(i % 4));
    }
}

struct Seen {
    int32_t crystals = 0;
    uint32_t score = 0;
    float kills = 0;
};

class CrashWhileSaving : public ::testing::TestWithParam<int> {};

TEST_P(CrashWhileSaving, EveryCollectionSurvivesAKillAtAnyMoment) {
    testsupport::LoadCatalogues();
    testsupport::ScopedPlatformService platformService;
    // A memory-backed folder keeps 200 launches quick; the files go through the same calls.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm/quill-crash-XXXXXX" : "/tmp/quill-crash-XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const std::string folder = base + "/";

    std::mt19937 random(static_cast<uint32_t>(12345 + GetParam()));
    Seen seen;
    int restored = 0;
    for (int round = 0; round < kKills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveForever(folder, ready[1]);
        }
        close(ready[1]);
        // One kill in four lands in the launch (loading, backups, first saves); the others in the
        // save loop.
        if (random() % 4 != 0) {
            char byte = 0;
            if (read(ready[0], &byte, 1) != 1) ADD_FAILURE() << "the child did not launch";
        }
        usleep(static_cast<useconds_t>(random() % 4000));
        kill(child, SIGKILL);
        close(ready[0]);
        int status = 0;
        waitpid(child, &status, 0);

        platformService->reports.clear();
        SetWritableFolder(folder);
        InstallFileSecureStore(folder);
        StartProgressServices();
        Seen now{Inventory::Instance().GetCount(ProductCrystals), GameProgress::Instance().GetLevelProgress(0).score,
                 GameAchievements::Instance().GetProgress(AchievementId(12))};
        // The first-run gift is never given twice, and nothing goes back further than one save.
        EXPECT_EQ(Inventory::Instance().GetCount(ProductNone), 1) << "round " << round;
        EXPECT_GE(now.crystals, seen.crystals - 1) << "round " << round;
        EXPECT_GE(now.score + 1, seen.score) << "round " << round;
        EXPECT_GE(now.kills + 1, seen.kills) << "round " << round;
        EXPECT_EQ(GameProgress::Instance().GetLevelProgress(0).state != LevelProgress::kLocked, true);
        restored += platformService->reports.empty() ? 0 : 1;
        seen = now;
        DestroyProgressServices();
        ISecurePersister::SetInstance(nullptr);
        if (HasFailure()) break;
    }
    // The child got far enough to save, many times over.
    EXPECT_GT(seen.crystals, 500);
    std::printf("crash test: %d crystals saved over %d kills\n", seen.crystals, kKills);
    RecordProperty("launches_with_reports", restored);
    std::filesystem::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(FourSeries, CrashWhileSaving, ::testing::Range(0, kSeries));

constexpr int32_t kSword = 11;   // 250 crystals, product 101
constexpr int32_t kBoost = 702;  // 75 crystals, product 400
constexpr EProducts kSwordProduct = static_cast<EProducts>(101);

// Counts the steps by which the saves change the disk; with a target, the process is killed just
// before that step.
void CountFileSteps(int* steps, int killAt) {
    engine::SetFileStepHook([steps, killAt](engine::FileStep, const std::string&, size_t) {
        if (++*steps == killAt) ::raise(SIGKILL);
        return 0;
    });
}

// A start and a purchase, killed before each of the steps by which they change the disk in turn:
// the next start finds the purchase whole (the boost and its price) or not at all, and everything
// saved before it. The start writes the collections' backups, missing in one of the two folders.
TEST(CrashAtEveryStep, APurchaseAndAStartAreWholeOrNotAtAll) {
    testsupport::LoadCatalogues();
    testsupport::ScopedPlatformService platformService;
    progresstest::FastDir saved;  // a player who has bought the sword: 250 crystals left
    progresstest::Launch(saved.str());
    ASSERT_TRUE(Inventory::Instance().Buy(kSword));
    progresstest::Quit();
    progresstest::FastDir withoutBackups;
    progresstest::CopyFolder(saved.str(), withoutBackups.str());
    for (const auto& entry : std::filesystem::directory_iterator(withoutBackups.str()))
        if (entry.path().extension() == ".backup") std::filesystem::remove(entry.path());

    progresstest::FastDir dir;
    int kills = 0;
    for (const progresstest::FastDir* before : {&saved, &withoutBackups}) {
        progresstest::CopyFolder(before->str(), dir.str());
        int steps = 0;
        CountFileSteps(&steps, 0);
        progresstest::Launch(dir.str());
        const int startSteps = steps;
        ASSERT_TRUE(Inventory::Instance().Buy(kBoost));
        engine::SetFileStepHook(nullptr);
        progresstest::Quit();
        ASSERT_GT(startSteps, 0);
        ASSERT_GT(steps, startSteps);

        for (int target = 1; target <= steps; ++target) {
            progresstest::CopyFolder(before->str(), dir.str());
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int done = 0;
                CountFileSteps(&done, target);
                progresstest::Launch(dir.str());
                Inventory::Instance().Buy(kBoost);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << target;
            ++kills;

            progresstest::Launch(dir.str());
            const Inventory& inventory = Inventory::Instance();
            const int32_t boosts = inventory.GetCount(ProductBoostMagnet);
            const std::string at = "killed before step " + std::to_string(target) + " of " + std::to_string(steps) +
                                   (target <= startSteps ? " (the start)" : " (the purchase)");
            EXPECT_EQ(inventory.GetCount(ProductNone), 1) << at;
            EXPECT_EQ(inventory.GetCount(kSwordProduct), 1) << at;
            EXPECT_LE(boosts, 1) << at;
            EXPECT_EQ(inventory.GetCount(ProductCrystals), boosts == 1 ? 175 : 250) << at;
            if (target <= startSteps) {
                EXPECT_EQ(boosts, 0) << at;
            }
            progresstest::Quit();
            if (HasFailure()) return;
        }
    }
    std::printf("crash test: %d kills, one before every step\n", kills);
}

}  // namespace
