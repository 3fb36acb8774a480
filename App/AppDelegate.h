#pragma once
// The game's engine application: sets up the director and the view (design size fitted to the
// window, resource folder and content scale by the window's height, 60 frames per second),
// brings the long-lived services up in their order, sets the graphics switches by device class,
// reports the session start, registers the ad providers and opens the menu through the loader.
#include "Engine/engine.h"

namespace app {

class StartupServices;

class AppDelegate : public engine::CCApplication {
public:
    // The loader flags of the first scene: the maker's logo, then the splash screen.
    static constexpr int kFirstSceneFlags = 3;

    explicit AppDelegate(StartupServices& services) : m_services(services) {}
    // The first scene is a survival run instead of the menu.
    void SetStartSurvival(bool survival) { m_startSurvival = survival; }
    // The first scene is the shop instead of the menu.
    void SetStartShop(bool shop) { m_startShop = shop; }

    bool applicationDidFinishLaunching() override;
    // Not called on the desktop (the application controller's handlers act instead); kept for a
    // platform layer that forwards them.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The director, view, search path, content scale and frame rate for the view's frame size.
    static void SetUpEngine();
    // Switches 2 and 3 off; on the weakest class (2) 1, 4, 9, 11 off and 2 on again.
    static void SetGraphicsSwitches(int deviceClass);

private:
    // The long-lived services in their order, the switches, the session start, the ad providers
    // and the first scene.
    void InitServices();

    StartupServices& m_services;
    bool m_startSurvival = false;
    bool m_startShop = false;
};

}  // namespace app
