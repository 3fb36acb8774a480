#pragma once
// One headless survival run in the bench's own process, started as --survival starts it (the
// application and its services, on a fresh data folder and the secure store in memory), seeded as
// a headless game is so that two runs play alike. Header only: every .cpp in bench/ is a program
// of its own.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "tests/Support/FakePlatformService.h"
#include "tests/Support/MemorySecureStore.h"

namespace benchsupport {

struct SurvivalRunOptions {
    int frames = 0;
    bool nullRenderer = true;  // false: the GL renderer on an offscreen context
    std::optional<int32_t> zone;  // as --zone: this zone instead of the one a new player's saves hold
    // Called once the application is made, before its first frame: the bench schedules its own
    // updates here (the director's scheduler is there by then).
    std::function<void()> before;
    // Called when the run has returned, before the level is left: the bench unschedules them.
    std::function<void()> after;
};

// Runs it; an empty string, or why the run could not be made or failed.
inline std::string RunSurvival(const SurvivalRunOptions& run) {
    char folder[] = "/tmp/quill-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return "no temporary folder";
    if (!run.nullRenderer) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    int status = 0;
    {
        testsupport::ScopedPlatformService platform;
        game::SetWritableFolder(std::string(folder) + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        app::StartupServices services;
        services.SetSurvivalZone(run.zone);
        app::AppDelegate application(services);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = run.nullRenderer;
        options.frames = run.frames;
        application.setRunOptions(options);
        game::Random::Seed(1);
        std::srand(1);
        if (run.before) run.before();
        status = application.run();
        if (run.after) run.after();
        game::LevelSession::Instance().LeaveLevel();
        game::ISecurePersister::SetInstance(nullptr);
    }
    std::filesystem::remove_all(folder);
    return status == 0 ? std::string() : "the survival run failed";
}

}  // namespace benchsupport
