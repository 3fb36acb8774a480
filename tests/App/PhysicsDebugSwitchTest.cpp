// The --physics-debug switch, from the command line to the running level's debug layer.
#include <gtest/gtest.h>

#include <string>

#include "App/CommandLine.h"
#include "App/DesktopRun.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/TileMap.h"
#include "Game/Level/TilesetRegistry.h"
#include "Game/Physics/DebugLayer.h"
#include "Game/Physics/PhysicsDebugMode.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Level/LevelFixture.h"

using namespace game;

namespace {

class PhysicsDebugSwitchTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        TilesetRegistry::Instance().Clear();
        LevelSegmentStreamer::Instance().LoadTilesets({{"release", {1, 2, 3}, {"E001"}}});
        GameController::Instance().SetMode(GameController::kModeSurvival);
        PopupWindow::ResetBusyForTesting();
    }
    void TearDown() override {
        LevelSession::Instance().LeaveLevel();
        step();
        for (const std::string& path : TilesetRegistry::Instance().GetRegistered()) TileMap::AddToCache(path, nullptr);
        TilesetRegistry::Instance().Clear();
        while (GameController::Instance().GetPauseCounter() > 0) GameController::Instance().Resume();
        PhysicsDebugMode::SetLevelStartMode(PhysicsDebugMode::Hidden);
        LevelTest::TearDown();
    }
    LevelBase* StartLevel() {
        EXPECT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, LevelSession::kFlagContinued));
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        for (int i = 0; i < 40 && director()->getRunningScene() != level; ++i) step();
        return level;
    }
};

TEST_F(PhysicsDebugSwitchTest, TheSwitchShowsTheDebugLayerOverTheLevel) {
    struct Case {
        std::vector<std::string> args;
        bool shown;
    };
    for (const Case& c : {Case{{"--headless", "--physics-debug"}, true}, Case{{"--headless"}, false}}) {
        std::string error;
        auto cl = app::ParseCommandLine(c.args, error);
        ASSERT_TRUE(cl) << error;
        app::ApplyGameSwitches(*cl);
        LevelBase* level = StartLevel();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(director()->getRunningScene(), level);
        DebugLayer* layer = level->GetDebugLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), level);  // in the scene either way
        EXPECT_EQ(layer->isVisible(), c.shown);
        EXPECT_EQ(level->GetDebugDrawMode(), c.shown ? PhysicsDebugMode::OverLevel : PhysicsDebugMode::Hidden);
        EXPECT_EQ(layer->getZOrder(), LevelBase::kDebugLayerZ);  // above the gameplay layer and the HUD
        LevelSession::Instance().LeaveLevel();
        step();
    }
}

}  // namespace
