#pragma once
// The application's platform side: the launch in its fixed order (crash handler, analytics and
// ads sessions, the window's controller, platform service, secure store, social login, video
// client, then the engine), and the lifecycle handlers the window's events reach:
//   focus lost / gained      -> resign / become active
//   minimised / restored     -> enter background / foreground
//   closed (or SIGINT/TERM)  -> background first, then terminate (nothing more)
// Each step the handlers take is one virtual operation, so a test can record the sequence.
#include <string>

#include "Engine/engine.h"
#include "Platform/Services/LocalNotification.h"

namespace app {

class AppController : public engine::CCApplicationLifecycle {
public:
    ~AppController() override = default;

    // Runs the launch steps and then the engine's loop; returns the process's exit code.
    int DidFinishLaunching();

    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override {}

    // The application was opened with an address (the desktop registers no URL scheme, so only
    // tests open it so far): the address and the application that opened it go to the
    // social-login client's app-switch handler; answers what it answers (false without one).
    virtual bool OpenURL(const std::string& url, const std::string& sourceApplication);
    // A local notification: handed whole to the video client when its user information holds the
    // client's own marker key; any other is ignored. The desktop video client marks none.
    virtual void DidReceiveLocalNotification(const platform::LocalNotification& notification);

    // The uncaught-exception handler: reports the crash to the ads client and, as "Uncaught" /
    // "Crash!", to analytics (the terminate handler that calls it then ends the process).
    static void HandleUncaughtException(const std::string& what);

protected:
    // Launch steps, in order.
    virtual void InstallCrashHandler();
    virtual void StartAnalyticsAndAds();
    virtual void CreateRootViewController();
    virtual void InstallPlatformService();
    virtual void InstallSecureStore() = 0;
    virtual void InstallFacebook();
    virtual void ConfigureVideoClient();
    virtual int StartEngine() = 0;

    // Lifecycle steps.
    virtual void PauseDirector();
    virtual void ResumeDirector();
    virtual void StopAnimation();
    virtual void StartAnimation();
    virtual void OnlineWillResignActive();
    virtual void OnlineDidBecomeActive();
    // When a level runs (it is the running scene), its in-game menu opens: the end-of-run menu
    // when the hero has no health left.
    virtual void ShowLevelMenu();
    virtual void OnlineWillEnterForeground();
    // Starts a cloud synchronisation that is not forced, then saves the quest and achievement
    // stores when they changed.
    virtual void SynchronizeAndSave();
};

}  // namespace app
