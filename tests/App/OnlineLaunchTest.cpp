/*
 * Takes the online services through one whole life against recording fakes: installation, a return
 * from the background, and shut-down. The installers leave their results in process-wide
 * instances, so the test looks there after each step. The shut-down must set those instances back
 * to null, or a later test would find services tied to fakes that are gone.
 */
#include <gtest/gtest.h>

#include "App/OnlineLaunch.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Services/IPlatformService.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

TEST(OnlineLaunch, InstallsTheServicesInOrderAndRemovesThemAgain) {
    testsupport::ScopedSecureStore secure;
    testsupport::ScopedFakeClients clients;
    clients.host.language = "fr";
    app::StartAnalyticsAndAds();
    EXPECT_EQ(clients.analytics.sessionKeys.size(), 1u);
    EXPECT_EQ(clients.ads.sessionKeys.size(), 1u);
    app::StartCrossPromotion();
    EXPECT_EQ(clients.promotion.preloaded, std::vector<std::string>{"more_games"});
    app::InstallPlatformService();
    ASSERT_NE(game::IPlatformService::Instance(), nullptr);
    EXPECT_EQ(game::IPlatformService::Instance()->GetLanguage(), game::LanguageFrench);
    // Set before the install, because the session is reopened during that call: the check after it
    // finds one open without running any frames.
    clients.facebook.state = platform::kFacebookStateCreatedTokenLoaded;
    app::InstallFacebook();
    ASSERT_NE(game::IFacebook::Instance(), nullptr);
    EXPECT_NE(game::FacebookAvatarDownloader::Instance(), nullptr);
    ASSERT_EQ(clients.facebook.opens.size(), 1u);  // the kept session is reopened without screens
    EXPECT_FALSE(clients.facebook.opens[0].allowUi);
    app::ConfigureVideoClient();
    EXPECT_EQ(clients.video.calls, std::vector<std::string>{"configure:Quillmoor"});
    app::OnlineServicesWillResignActive();
    app::OnlineServicesDidBecomeActive();
    app::OnlineServicesWillEnterForeground();
    EXPECT_EQ(clients.facebook.becameActive, 1);
    EXPECT_EQ(clients.rating.foregrounds, 1);
    // A running total: the launch opened one session, so the three lifecycle calls together add
    // just one more.
    EXPECT_EQ(clients.promotion.sessionsOpened, 2);  // at launch and on the return
    app::ShutDownOnlineServices();
    EXPECT_EQ(game::IFacebook::Instance(), nullptr);
    EXPECT_EQ(game::FacebookAvatarDownloader::Instance(), nullptr);
    EXPECT_EQ(game::IPlatformService::Instance(), nullptr);
}
