#include "App/DesktopRun.h"

#include <cstdlib>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Physics/PhysicsDebugMode.h"
#include "Game/Settings/SaveWriter.h"

namespace app {
namespace {

constexpr const char* kWindowIconFile = "Icon@512x512.png";

}  // namespace

void SeedRandomNumbers(const CommandLine& cl) {
    // A headless run replays: the same options and input give the same frames. A windowed game
    // keeps its unpredictable seeds unless asked for one.
    constexpr uint32_t kHeadlessSeed = 1;
    if (!cl.seed && !cl.headless) return;
    const uint32_t seed = cl.seed.value_or(kHeadlessSeed);
    game::Random::Seed(seed);
    std::srand(seed);  // the engine's particle variance
}

void ApplyGameSwitches(const CommandLine& cl) {
    // Over everything, so that the outlines show on top of the sprites they belong to.
    game::PhysicsDebugMode::SetLevelStartMode(cl.physicsDebug ? game::PhysicsDebugMode::OverLevel
                                                              : game::PhysicsDebugMode::Hidden);
}

int RunDesktopGame(const CommandLine& cl) {
    SeedRandomNumbers(cl);
    ApplyGameSwitches(cl);
    engine::DesktopRunOptions options;
    options.headless = cl.headless;
    options.frames = cl.frames;
    options.screenshot = cl.screenshot;
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.inputScript = cl.inputScript;
    options.stats = cl.stats;
    options.iconFile = engine::CCFileUtils::sharedFileUtils()->getResourceRoot() + "/ipad/" + kWindowIconFile;
    StartupServices services;
    services.SetSurvivalZone(cl.zone);
    AppDelegate application(services);
    application.SetStartSurvival(cl.survival);
    application.SetStartShop(cl.shop);
    application.setRunOptions(options);
    const int status = application.run();
    // Every save made in the run reaches the disk before the game exits.
    game::SaveWriter::Stop();
    return status;
}

}  // namespace app
