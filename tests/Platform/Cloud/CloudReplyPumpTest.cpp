/*
 * Checks that the engine's scheduler drives the replies of a living DesktopCloud, one per update
 * once the timer runs, and that its end takes CloudKit's storage away. The second test checks
 * where its store file is made.
 */
#include "Platform/Desktop/CloudReplyPump.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Director/CCDirector.h"
#include "Engine/Scheduler/CCScheduler.h"
#include "Platform/Cloud/CloudKit.h"
#include "Support/TempDir.h"

namespace {

TEST(CloudReplyPump, TheSchedulerHandsOverOneReplyPerFrame) {
    testsupport::TempDir dir;
    engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
    int delivered = 0;
    {
        platform::DesktopCloud cloud(dir.str());
        ASSERT_NE(platform::CloudKit::Storage(), nullptr);
        for (int i = 0; i < 3; ++i)
            platform::CloudKit::Storage()->InsertJsonDocument("db", "c", "{}", [&](const platform::StorageReply& r) {
                EXPECT_TRUE(r.Succeeded());
                ++delivered;
            });
        cloud.Store().WaitUntilIdle();
        scheduler->update(1.f / 60);  // arms the pump's timer
        // Whether the arming update already delivers is left open: the next one is measured
        // against this count, so 0 must become 1, or 1 become 2.
        const int armed = delivered;
        scheduler->update(1.f / 60);
        EXPECT_EQ(delivered, armed + 1);
        scheduler->update(1.f / 60);
        // Counted from 0, the third reply comes here, at the fourth update; the fifth shows that
        // none comes twice.
        scheduler->update(1.f / 60);
        scheduler->update(1.f / 60);
        EXPECT_EQ(delivered, 3);
    }
    // Gone with its launch: nothing installed, nothing scheduled.
    EXPECT_EQ(platform::CloudKit::Storage(), nullptr);
    scheduler->update(1.f / 60);
}

// A relative cloud_store names a file in the data folder, wherever the game was started from.
TEST(CloudReplyPump, ARelativeStoreNameLiesInTheDataFolder) {
    testsupport::TempDir dir;
    {
        platform::DesktopCloud cloud(dir.str(), "mine.sqlite");
        EXPECT_TRUE(cloud.Store().IsOpen());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("mine.sqlite")));
    // A bare name resolves against the working directory, so this looks there.
    EXPECT_FALSE(std::filesystem::exists("mine.sqlite"));
}

}  // namespace
