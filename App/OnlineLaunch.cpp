/*
 * Starts, pauses, resumes and shuts down the online services, joining the platform clients to the
 * service interfaces the game calls. Client pointers are looked up in platform::Clients() at each
 * call, and a null one just skips its step. The installed services belong to the game's
 * interfaces, handed over as unique_ptr, until shutdown replaces them with null.
 */
#include "App/OnlineLaunch.h"

#include "App/DesktopFacebook.h"
#include "App/DesktopService.h"
#include "App/GameCenterResults.h"
#include "App/RootViewController.h"
#include "Engine/Desktop/CCApplication.h"
#include "Game/Services/AdsClientDelegate.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Platform/ServiceClients.h"
#include "Platform/ServiceSettings.h"
#include "Platform/Services/AnalyticsClient.h"
#include "Platform/Services/FacebookClient.h"
#include "Platform/Services/RatingPrompt.h"
#include "Platform/Services/VideoClient.h"

namespace app {

GameCenterResults& TheGameCenterResults() {
    // It keeps nothing between calls: no reset to register.
    static GameCenterResults results;
    return results;
}

void StartAnalyticsAndAds() {
    if (platform::IAnalyticsClient* analytics = platform::Clients().analytics)
        analytics->StartSession(platform::Settings().analyticsKey, true, true);
    game::AdsClientDelegate::SharedInstance().InitService();
}

void StartCrossPromotion() {
    RootViewController& root = RootViewController::SharedInstance();
    // The preload is asked for before the session is opened.
    root.ViewDidLoad();
    root.OpenRequest();
}

void InstallPlatformService() {
    // The delegate is a function-local static, so the pointer handed over stays valid after this
    // call. The lambda looks the application up when it is called, not now, so the service can be
    // installed before an application exists.
    game::IPlatformService::SetInstance(std::make_unique<DesktopService>(&TheGameCenterResults(), [] {
        if (engine::CCApplication* application = engine::CCApplication::sharedApplication()) application->requestQuit();
    }));
}

void InstallFacebook() {
    platform::IFacebookClient* client = platform::Clients().facebook;
    if (!client) return;
    auto facebook = std::make_unique<DesktopFacebook>(*client);
    // Taken before the move empties the unique_ptr. The interface owns the object from then on,
    // and this pointer only serves to resume the session once the service is installed.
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

void OnlineServicesWillResignActive() {
    if (platform::IAnalyticsClient* analytics = platform::Clients().analytics) analytics->OnPause();
}

void OnlineServicesDidBecomeActive() {
    if (platform::IAnalyticsClient* analytics = platform::Clients().analytics) analytics->OnResume();
    if (platform::IFacebookClient* facebook = platform::Clients().facebook) facebook->OnBecameActive();
}

void OnlineServicesWillEnterForeground() {
    if (platform::IRatingPrompt* rating = platform::Clients().rating) rating->OnEnteredForeground(true);
    // The cast gives null both when no service is installed and when the installed one is another
    // implementation; either way the step is skipped.
    if (auto* facebook = dynamic_cast<DesktopFacebook*>(game::IFacebook::Instance())) facebook->OnWillEnterForeground();
    RootViewController::SharedInstance().OpenRequest();
}

}  // namespace app
