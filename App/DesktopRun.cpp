#include "App/DesktopRun.h"

#include "App/DesktopServiceClients.h"
#include "Engine/engine.h"

namespace app {
namespace {

// Until the game's application delegate is wired in, the shell shows an empty scene at the
// game's fitted design resolution (480 x 320 points widened to the window's shape).
class EmptyShellApplication final : public engine::CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        engine::CCSize frame = view->getFrameSize();
        float r = (frame.width / frame.height) / (480.0f / 320.0f);
        float w = r > 1 ? 480.0f * r : 480.0f;
        float h = r > 1 ? 320.0f : 320.0f / r;
        view->setDesignResolutionSize(w, h, engine::kResolutionNoBorder);
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60);
        MainThreadPump::Start();
        director->runWithScene(engine::CCScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

int RunDesktopGame(const CommandLine& cl) {
    engine::DesktopRunOptions options;
    options.headless = cl.headless;
    options.frames = cl.frames;
    options.screenshot = cl.screenshot;
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.inputScript = cl.inputScript;
    EmptyShellApplication application;
    application.setRunOptions(options);
    return application.run();
}

}  // namespace app
