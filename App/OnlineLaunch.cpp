#include "App/OnlineLaunch.h"

#include "App/DesktopFacebook.h"
#include "App/DesktopService.h"
#include "App/GameCenterResults.h"
#include "Engine/Desktop/CCApplication.h"
#include "Game/Services/AdsClientDelegate.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Platform/ServiceClients.h"
#include "Platform/ServiceSettings.h"
#include "Platform/Services/AnalyticsClient.h"
#include "Platform/Services/VideoClient.h"

namespace app {

GameCenterResults& TheGameCenterResults() {
    static GameCenterResults results;
    return results;
}

void StartAnalyticsAndAds() {
    if (platform::IAnalyticsClient* analytics = platform::Clients().analytics)
        analytics->StartSession(platform::Settings().analyticsKey, true, true);
    game::AdsClientDelegate::SharedInstance().InitService();
}

void InstallPlatformService() {
    game::IPlatformService::SetInstance(std::make_unique<DesktopService>(&TheGameCenterResults(), [] {
        if (engine::CCApplication* application = engine::CCApplication::sharedApplication()) application->requestQuit();
    }));
}

void InstallFacebook() {
    platform::IFacebookClient* client = platform::Clients().facebook;
    if (!client) return;
    auto facebook = std::make_unique<DesktopFacebook>(*client);
    DesktopFacebook* installed = facebook.get();
    game::IFacebook::SetInstance(std::move(facebook));
    installed->ResumeSession();
}

void ConfigureVideoClient() {
    if (platform::IVideoClient* video = platform::Clients().video)
        video->Configure(platform::Settings().videoDeveloperKey, platform::Settings().videoSecret, "Quillmoor");
}

void ShutDownOnlineServices() {
    game::IFacebook::SetInstance(nullptr);
    game::FacebookAvatarDownloader::Install(nullptr);
    game::IPlatformService::SetInstance(nullptr);
}

}  // namespace app
