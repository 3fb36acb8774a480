#include "App/DesktopRun.h"

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"

namespace app {

int RunDesktopGame(const CommandLine& cl) {
    engine::DesktopRunOptions options;
    options.headless = cl.headless;
    options.frames = cl.frames;
    options.screenshot = cl.screenshot;
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.inputScript = cl.inputScript;
    StartupServices services;
    AppDelegate application(services);
    application.setRunOptions(options);
    return application.run();
}

}  // namespace app
