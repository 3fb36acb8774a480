/*
 * Carries out the launch steps and turns the window's lifecycle events into calls on the director,
 * the online services, the level's menu and the stores. The object listens for those events only
 * while StartEngine runs. Most steps are thin virtual methods over free functions or the shared
 * director. An exception that nobody catches leaves this flow: the terminate handler turns it into
 * a text, has it reported and ends the process.
 */
#include "App/AppController.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "App/OnlineLaunch.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/RunStatistics.h"
#include "Platform/ServiceClients.h"
#include "Platform/Services/AdsClient.h"
#include "Platform/Services/AnalyticsClient.h"
#include "Platform/Services/FacebookClient.h"
#include "Platform/Services/VideoClient.h"

namespace app {

namespace {

[[noreturn]] void OnTerminate() {
    // This text stays when terminate was called with no exception in flight, or when the thrown
    // object does not derive from std::exception.
    std::string what = "unknown exception";
    if (std::exception_ptr error = std::current_exception()) {
        try {
            // An exception_ptr cannot be inspected directly; throwing it again inside the try is
            // what gives access to its message.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    AppController::HandleUncaughtException(what);
    // abort does not promise to flush the C streams, so buffered output is written out first. A
    // terminate handler may not return, hence the abort.
    std::fflush(nullptr);
    std::abort();
}

}  // namespace

int AppController::DidFinishLaunching() {
    // The handler goes in first so that an exception escaping from any later launch step is
    // reported too.
    InstallCrashHandler();
    StartAnalyticsAndAds();
    CreateRootViewController();
    InstallPlatformService();
    InstallSecureStore();
    InstallFacebook();
    ConfigureVideoClient();
    // No launch notification on the desktop.
    engine::CCApplication::setLifecycleListener(this);
    // Blocks for as long as the engine runs; its status becomes the exit code once the listener
    // has been taken off.
    int status = StartEngine();
    engine::CCApplication::setLifecycleListener(nullptr);
    return status;
}

void AppController::HandleUncaughtException(const std::string& what) {
    // Each client is tested on its own, so a missing one does not keep the report from the other,
    // and the line on stderr is written in any case.
    const platform::ServiceClients& clients = platform::Clients();
    if (clients.ads) {
        platform::AdsCrashReport report;
        report.name = "Exception";
        report.reason = what;
        clients.ads->ReportCrash(report);
    }
    if (clients.analytics) clients.analytics->LogError("Uncaught", "Crash!", what);
    std::fprintf(stderr, "quillmoor: uncaught exception: %s\n", what.c_str());
}

void AppController::InstallCrashHandler() { std::set_terminate(OnTerminate); }
// The app:: prefix matters here and in the forwarders below that share a free function's name:
// without it the method would call itself without end.
void AppController::StartAnalyticsAndAds() { app::StartAnalyticsAndAds(); }
void AppController::CreateRootViewController() { app::StartCrossPromotion(); }
void AppController::InstallPlatformService() { app::InstallPlatformService(); }
void AppController::InstallFacebook() { app::InstallFacebook(); }
void AppController::ConfigureVideoClient() { app::ConfigureVideoClient(); }

void AppController::applicationWillResignActive() {
    PauseDirector();
    OnlineWillResignActive();
}

// The director resumes before the menu is opened, so a player who comes back to a running level
// finds its menu rather than live play.
void AppController::applicationDidBecomeActive() {
    ResumeDirector();
    ShowLevelMenu();
    OnlineDidBecomeActive();
}

void AppController::applicationDidEnterBackground() {
    StopAnimation();
    SynchronizeAndSave();
}

void AppController::applicationWillEnterForeground() {
    StartAnimation();
    OnlineWillEnterForeground();
}

bool AppController::OpenURL(const std::string& url, const std::string& sourceApplication) {
    platform::IFacebookClient* facebook = platform::Clients().facebook;
    return facebook && facebook->HandleOpenUrl(url, sourceApplication);
}

void AppController::DidReceiveLocalNotification(const platform::LocalNotification& notification) {
    platform::IVideoClient* video = platform::Clients().video;
    if (video == nullptr) return;
    // An empty key means the client marks no notifications, so it is ruled out before the lookup.
    const std::string key = video->LocalNotificationKey();
    if (!key.empty() && notification.userInfo.count(key) != 0) video->HandleLocalNotification(notification);
}

void AppController::PauseDirector() { engine::CCDirector::sharedDirector()->pause(); }
void AppController::ResumeDirector() { engine::CCDirector::sharedDirector()->resume(); }
void AppController::StopAnimation() { engine::CCDirector::sharedDirector()->stopAnimation(); }
void AppController::StartAnimation() { engine::CCDirector::sharedDirector()->startAnimation(); }
void AppController::OnlineWillResignActive() { OnlineServicesWillResignActive(); }
void AppController::OnlineDidBecomeActive() { OnlineServicesDidBecomeActive(); }
void AppController::OnlineWillEnterForeground() { OnlineServicesWillEnterForeground(); }

void AppController::ShowLevelMenu() {
    game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
    // The null test cannot be dropped in favour of the comparison: with neither a level nor a
    // running scene, two null pointers would compare equal and the menu call would go through
    // null.
    if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
    level->GetMenus().ShowMenu(game::RunStatistics::Instance().IsDead());
}

void AppController::SynchronizeAndSave() {
    game::CloudController::Instance().SynchronizeAll(false);
    game::GameQuests::Instance().GetStorage()->SaveLocal(false);
    game::GameAchievements::Instance().GetStorage()->SaveLocal(false);
}

}  // namespace app
