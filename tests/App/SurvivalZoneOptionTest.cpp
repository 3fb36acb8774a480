// --survival --zone NAME as the game starts it: the run's level is of that zone, and the saves keep
// the last zone they had, so the next --survival run without --zone starts there again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/CommandLine.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Support/GameWorld.h"

namespace {

// The zone of the level running, frame by frame.
class ZoneProbe : public engine::CCObject {
public:
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level != nullptr && engine::CCDirector::sharedDirector()->getRunningScene() == level)
            zone = static_cast<int>(level->GetZone());
    }
    int zone = 0;
};

class SurvivalZoneOption : public testsupport::GameWorldTest {
protected:
    // The game as the command line starts it, for `frames` frames; the zone its level ran in.
    int Run(const std::vector<std::string>& args, int frames = 90) {
        std::string error;
        const std::optional<app::CommandLine> cl = app::ParseCommandLine(args, error);
        EXPECT_TRUE(cl) << error;
        if (!cl) return 0;
        game::Random::SeedForTesting(7);
        int zone = 0;
        {
            app::StartupServices services;
            services.SetSurvivalZone(cl->zone);
            app::AppDelegate application(services);
            application.SetStartSurvival(cl->survival);
            engine::DesktopRunOptions options;
            options.headless = true;
            options.frames = frames;
            application.setRunOptions(options);
            auto* probe = new ZoneProbe();
            engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
            EXPECT_EQ(application.run(), 0);
            engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
            zone = probe->zone;
            probe->release();
            game::LevelSession::Instance().LeaveLevel();
            engine::CCDirector::sharedDirector()->resetForTesting();
        }
        return zone;
    }
};

TEST_F(SurvivalZoneOption, TheRunTakesTheChosenZoneAndTheSavesKeepTheirs) {
    game::CharacterData::Instance().SetLastSurvivalZone(game::LevelForest);
    EXPECT_EQ(Run({"--headless", "--survival", "--zone", "swamp"}), game::LevelSwamp);
    EXPECT_EQ(game::CharacterData::Instance().GetLastSurvivalZone(), game::LevelForest)
        << "the chosen zone is recorded nowhere";
    // Without --zone the saved zone is taken.
    EXPECT_EQ(Run({"--headless", "--survival"}), game::LevelForest);
    EXPECT_EQ(Run({"--headless", "--survival", "--zone", "cave"}), game::LevelCave);
    EXPECT_EQ(game::CharacterData::Instance().GetLastSurvivalZone(), game::LevelForest);
}

}  // namespace
