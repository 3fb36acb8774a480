/*
 * Checks that DesktopServiceClients fills the shared client table when constructed and empties it
 * when destroyed, and that the installed clients give usable answers in between.
 */
#include <gtest/gtest.h>

#include "App/DesktopServiceClients.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/ServiceClients.h"
#include "Platform/Services/GameKitClient.h"
#include "Platform/Services/HostInfo.h"
#include "Platform/Services/VideoClient.h"
#include "Support/TempDir.h"

TEST(DesktopServiceClients, InstallsEveryStandInForTheirLifetime) {
    testsupport::TempDir dir;
    // Starts from an empty table, so the pointers found below can only come from this
    // installation.
    platform::Clients() = {};
    {
        app::DesktopServiceClients clients(dir.str(), /*headless=*/true);
        const platform::ServiceClients& c = platform::Clients();
        // The clients have unrelated types; casting to const void* lets one list hold them all for
        // the null check.
        for (const void* client : {(const void*)c.urlOpener, (const void*)c.reachability, (const void*)c.host,
                                   (const void*)c.analytics, (const void*)c.ads, (const void*)c.promotion,
                                   (const void*)c.video, (const void*)c.rating, (const void*)c.gameKit,
                                   (const void*)c.facebook})
            EXPECT_NE(client, nullptr);
        EXPECT_FALSE(c.video->IsEnabled());
        EXPECT_EQ(c.host->ShortVersion(), std::optional<std::string>("0.1"));
        // The build number is the revision the game was built from: digits, never empty.
        ASSERT_TRUE(c.host->BuildVersion().has_value());
        // Needed beside the digit check, which an empty string would also pass.
        EXPECT_FALSE(c.host->BuildVersion()->empty());
        EXPECT_EQ(c.host->BuildVersion()->find_first_not_of("0123456789"), std::string::npos);
        // The preset tells a callback that never came from a successful sign-in, which reports an
        // empty error.
        std::string auth = "unanswered";
        c.gameKit->Authenticate([&](const std::string& e) { auth = e; });
        platform::MainThreadDispatcher::Instance().RunUntilIdle();
        EXPECT_EQ(auth, "");
    }
    // The inner block has ended, so the destructor must have taken its clients out again and left
    // no queued work behind.
    EXPECT_EQ(platform::Clients().gameKit, nullptr);
    EXPECT_EQ(platform::MainThreadDispatcher::Instance().Pending(), 0u);
}
