// Two installations (two data folders, two secure stores) synchronise one player's progress through
// one shared cloud store file, as two phones would through the hosted store.
#include "FakeRunContext.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "ProgressEnv.h"

#include <gtest/gtest.h>
#include "Support/Catalogues.h"

using namespace game;

namespace {

constexpr const char* kPlayer = "1000001";

class TwoDevicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::LoadCatalogues(); }

    // One launch of a device: its folder and secure store, its own connection to the shared
    // store; `online` says whether the player's profile arrives (which starts the sync).
    struct Launch {
        Launch(progresstest::Device& device, const std::string& sharedStore, bool online)
            : store(sharedStore) {
            device.Activate();
            StartProgressServices();
            CloudController::Instance().SetStorageService(&store.Storage());
            CloudController::Instance().SetConflictHandler(
                [this](CloudController&, const std::vector<SyncCollectionId>& keys) {
                    conflicts.insert(conflicts.end(), keys.begin(), keys.end());
                });
            if (online) Sync(true);
        }
        ~Launch() { DestroyProgressServices(); }
        void Sync(bool first) {
            if (first) CloudController::Instance().OnUserInfo(kPlayer, "Pat");
            else CloudController::Instance().SynchronizeAll(true);
            store.RunUntilIdle();
        }
        platform::SqliteCloudStore store;
        std::vector<SyncCollectionId> conflicts;
    };

    void PlayRun(float points, int kills) {
        RunStatistics& run = RunStatistics::Instance();
        run.Reset(false);
        run.SetDistance(points);
        for (int i = 0; i < kills; ++i) run.OnEnemyKilled(EnemyTroll, 1, false);
        CharacterData::Instance().ApplyRunResult();
    }

    progresstest::FastDir cloud;
    std::string sharedStore = cloud.file("online.sqlite");
    progresstest::Device deviceA, deviceB;
    testsupport::ScopedPlatformService platform;
    progresstest::ScopedClock clock;
    progresstest::FakeRunContext ctx;  // survival runs
};

TEST_F(TwoDevicesTest, ProgressMovesBetweenDevicesAndConflictsLoseNothing) {
    int32_t crystalsOnA = 0, experienceOnA = 0;
    // A plays and synchronises.
    {
        Launch a(deviceA, sharedStore, true);
        PlayRun(250000.f, 5);  // 2500 units
        Inventory::Instance().Add(ProductCrystals, 3000);
        ASSERT_TRUE(Inventory::Instance().Buy(601));  // damage upgrade
        GameProgress::Instance().SetLevelResult(0, [] {
            LevelProgress r;
            r.state = LevelProgress::kCompleted;
            r.score = 4321;
            r.quest = 3;
            return r;
        }());
        clock.clock.Advance(10);
        a.Sync(false);
        EXPECT_TRUE(a.conflicts.empty());
        EXPECT_FALSE(CloudController::Instance().IsFailed());
        EXPECT_FALSE(Inventory::Instance().GetStorage()->NeedsSync());
        crystalsOnA = Inventory::Instance().GetCount(ProductCrystals);
        experienceOnA = CharacterData::Instance().GetExperience();
    }
    // B, a fresh installation, synchronises and takes A's progress.
    clock.clock.Advance(100);
    {
        Launch b(deviceB, sharedStore, true);
        EXPECT_TRUE(b.conflicts.empty());
        EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystalsOnA);
        EXPECT_EQ(Inventory::Instance().GetCount(ProductUpgradeDamage), 1);
        EXPECT_EQ(CharacterData::Instance().GetExperience(), experienceOnA);
        EXPECT_EQ(CharacterData::Instance().GetDamage(), 40);  // derived values follow the new data
        EXPECT_EQ(GameProgress::Instance().GetLevelProgress(0).score, 4321u);
        EXPECT_EQ(CharacterData::Instance().GetEnemyKills(EnemyTroll), 5);
    }
    // Both play offline.
    clock.clock.Advance(100);
    {
        Launch a(deviceA, sharedStore, false);
        PlayRun(10000.f, 1);
        EXPECT_TRUE(Inventory::Instance().GetStorage()->NeedsSync());
    }
    clock.clock.Advance(100);
    {
        Launch b(deviceB, sharedStore, false);
        Inventory::Instance().Add(ProductBoostMagnet, 2);
    }
    // A comes online first: the cloud holds A's own last upload, so the device wins.
    clock.clock.Advance(100);
    int32_t trollsOnA = 0;
    {
        Launch a(deviceA, sharedStore, true);
        EXPECT_TRUE(a.conflicts.empty());
        EXPECT_FALSE(Inventory::Instance().GetStorage()->NeedsSync());
        trollsOnA = CharacterData::Instance().GetEnemyKills(EnemyTroll);
        EXPECT_EQ(trollsOnA, 6);
    }
    // B comes online: both changed since B last took the cloud's data, so the player decides.
    clock.clock.Advance(100);
    {
        Launch b(deviceB, sharedStore, true);
        ASSERT_EQ(b.conflicts, std::vector<SyncCollectionId>{SyncCharacter});
        // Nothing was lost while undecided: B keeps its boosts, the cloud keeps A's run.
        EXPECT_EQ(Inventory::Instance().GetCount(ProductBoostMagnet), 2);
        EXPECT_EQ(CharacterData::Instance().GetEnemyKills(EnemyTroll), 5);
        EXPECT_TRUE(Inventory::Instance().GetStorage()->NeedsSync());
        // The player keeps this device's data: it goes up.
        CloudController::Instance().ResumeSynchronization(SyncCharacter, true);
        b.store.RunUntilIdle();
        EXPECT_FALSE(Inventory::Instance().GetStorage()->NeedsSync());
    }
    // A, without changes of its own, now takes what the player chose on B.
    clock.clock.Advance(200);
    {
        Launch a(deviceA, sharedStore, true);
        EXPECT_TRUE(a.conflicts.empty());
        EXPECT_EQ(Inventory::Instance().GetCount(ProductBoostMagnet), 2);
        EXPECT_EQ(CharacterData::Instance().GetEnemyKills(EnemyTroll), 5);
    }
    EXPECT_TRUE(platform->reports.empty());
}

}  // namespace
