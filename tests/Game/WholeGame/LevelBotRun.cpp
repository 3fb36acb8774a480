/*
 * Plays one bot run through the real application start-up and returns how it ended. PlayWithBot
 * hands the application a start-up service whose survival start is overridden, so the
 * application's own survival path leads into whichever level or zone was asked for. A LevelBot
 * hooked to the director's scheduler then plays while the application runs. Its outcome is read
 * once the run returns, before the bot is released.
 */
#include "Game/WholeGame/LevelBotRun.h"
#include "Game/WholeGame/LevelBotBoss.h"

#include <memory>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Support/FakePlatformService.h"
#include "Support/GameWorld.h"

namespace wholegame {

namespace {

// The command-line survival start, turned to the level the bot is to play.
class BotServices : public app::StartupServices {
public:
    BotServices(BotStart start, int extraSaves) : m_start(start), m_extraSaves(extraSaves) {}
    void StartSurvivalRun() override {
        if (m_start.survival) {
            game::CharacterData::Instance().SetLastSurvivalZone(m_start.index);
            app::StartupServices::StartSurvivalRun();
            return;
        }
        // These values are placeholders: FindLevel receives both variables to fill from the level
        // index.
        int32_t world = 1, level = 1;
        game::LevelCatalogue::Instance().FindLevel(m_start.index, world, level);
        game::ZoneGround::PrefetchSheet(world);
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::LoadLevelData();
        // For any other level the savings are zero crystals and zero experience.
        SpendInTheShop(SavingsBefore(m_start.index));  // a world's tenth level: the hero a player brings
        for (int i = 0; i < m_extraSaves; ++i)
            for (game::CloudStorage* storage : {game::Inventory::Instance().GetStorage(), game::CharacterData::Instance().GetStorage(),
                                                game::GameProgress::Instance().GetStorage()})
                storage->SaveLocal(true);
        game::LevelSession::Instance().StartAdventureLevel(m_start.index, 0);
    }

private:
    BotStart m_start;
    int m_extraSaves;
};

}  // namespace

std::string BotStart::Name() const {
    // Survival zone 2 gives "survival_zone2"; adventure index 35 gives "W4_L6".
    if (survival) return "survival_zone" + std::to_string(index);
    int32_t world = 0, level = 0;
    game::LevelCatalogue::Instance().FindLevel(index, world, level);
    return "W" + std::to_string(world) + "_L" + std::to_string(level);
}

BotOutcome PlayWithBot(const BotStart& start, const BotRunOptions& options, int* stopFrame) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    testsupport::ScopedPlatformService platform;
    testsupport::ScopedGameWorld world(options.seed);

    // Declared outside the block so that it outlives the application and its services, which are
    // destroyed before the return.
    BotOutcome outcome;
    {
        BotServices services(start, options.extraSaves);
        app::AppDelegate application(services);
        // Set for adventure levels too, since this is the route that reaches
        // BotServices::StartSurvivalRun.
        application.SetStartSurvival(true);
        engine::DesktopRunOptions run;
        run.headless = true;
        run.nullRenderer = options.screenshot.empty();
        // A picture run ignores maxFrames: with screenshotFrame 900 it is given 900 frames.
        run.frames = options.screenshot.empty() ? options.maxFrames : options.screenshotFrame;
        run.screenshot = options.screenshot;
        application.setRunOptions(run);
        auto* bot = new LevelBot(options.survivalFrames);
        // In a picture run the bot must not quit on stopping, or the run could end before the
        // frame to be pictured.
        bot->SetQuitOnStop(options.screenshot.empty());
        bot->SetPassiveBeyond(options.passiveBeyond);
        bot->SetPlayToMenu(options.playToMenu);
        director->getScheduler()->scheduleUpdateForTarget(bot, 1000, false);
        application.run();
        director->getScheduler()->unscheduleUpdateForTarget(bot);
        outcome = bot->Outcome();
        // Still Running here means maxFrames ran out first. A picture run keeps Running, as ending
        // at its chosen frame is no timeout.
        if (outcome.kind == BotOutcome::Running && options.screenshot.empty()) outcome.kind = BotOutcome::OutOfTime;
        if (stopFrame != nullptr) *stopFrame = bot->StopFrame();
        bot->release();
    }
    return outcome;
}

}  // namespace wholegame
