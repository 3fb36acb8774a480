#pragma once
// A survival run on the level fixture bundle: the bundle's release tilesets loaded, the survival
// mode set and no popup busy; StartLevel() starts the forest and steps until the level is on the
// stage. Tear-down leaves the level, drops the tilesets it cached and lifts every pause.
#include <string>

#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/LevelFixture.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/UI/PopupWindow.h"

namespace leveltest {

class SurvivalLevelTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        game::TilesetRegistry::Instance().Clear();
        game::LevelSegmentStreamer::Instance().LoadTilesets({{"release", {1, 2, 3}, {"E001"}}});
        game::GameController::Instance().SetMode(game::GameController::kModeSurvival);
        game::PopupWindow::ResetBusyForTesting();
    }
    void TearDown() override {
        game::LevelSession::Instance().LeaveLevel();
        step();
        for (const std::string& path : game::TilesetRegistry::Instance().GetRegistered())
            game::TileMap::AddToCache(path, nullptr);
        game::TilesetRegistry::Instance().Clear();
        while (game::GameController::Instance().GetPauseCounter() > 0) game::GameController::Instance().Resume();
        LevelTest::TearDown();
    }
    // The forest, continued unless other flags are given; null when the session has no level.
    game::LevelBase* StartLevel(int flags = game::LevelSession::kFlagContinued) {
        game::LevelSession& session = game::LevelSession::Instance();
        EXPECT_TRUE(session.StartSurvival(game::LevelForest, flags));
        game::LevelBase* level = session.GetCurrentLevel();
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        return level;
    }
};

}  // namespace leveltest
