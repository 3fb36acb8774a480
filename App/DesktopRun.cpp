#include "App/DesktopRun.h"

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Physics/PhysicsDebugMode.h"

namespace app {

void ApplyGameSwitches(const CommandLine& cl) {
    // Over everything, so that the outlines show on top of the sprites they belong to.
    game::PhysicsDebugMode::SetLevelStartMode(cl.physicsDebug ? game::PhysicsDebugMode::OverLevel
                                                              : game::PhysicsDebugMode::Hidden);
}

int RunDesktopGame(const CommandLine& cl) {
    ApplyGameSwitches(cl);
    engine::DesktopRunOptions options;
    options.headless = cl.headless;
    options.frames = cl.frames;
    options.screenshot = cl.screenshot;
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.inputScript = cl.inputScript;
    options.stats = cl.stats;
    StartupServices services;
    AppDelegate application(services);
    application.SetStartSurvival(cl.survival);
    application.setRunOptions(options);
    return application.run();
}

}  // namespace app
