// The --physics-debug switch, from the command line to the running level's debug layer.
#include <gtest/gtest.h>

#include <string>

#include "App/CommandLine.h"
#include "App/DesktopRun.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Physics/DebugLayer.h"
#include "Game/Physics/PhysicsDebugMode.h"
#include "Game/Progress/CharacterData.h"
#include "Game/UI/PopupWindow.h"
#include "Support/SurvivalLevelFixture.h"

using namespace game;

namespace {

// Puts back the two values that outlive a level and that these tests change: the debug mode a
// level starts with and the last survival zone.
class PhysicsDebugSwitchTest : public leveltest::SurvivalLevelTest {
protected:
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        // Read before any test body starts a level, because starting one overwrites it.
        m_lastSurvivalZone = CharacterData::Instance().GetLastSurvivalZone();
    }
    void TearDown() override {
        SurvivalLevelTest::TearDown();
        PhysicsDebugMode::SetLevelStartMode(PhysicsDebugMode::Hidden);
        // The forest level recorded itself as the zone the next --survival run starts in.
        CharacterData::Instance().SetLastSurvivalZone(m_lastSurvivalZone);
    }
    int32_t m_lastSurvivalZone = 0;
};

TEST_F(PhysicsDebugSwitchTest, TheSwitchShowsTheDebugLayerOverTheLevel) {
    struct Case {
        std::vector<std::string> args;
        bool shown;
    };
    // The passes share one fixture, so TearDown does not run between them. With the shown case
    // first, the second pass also proves that a command line without the switch hides the layer
    // again.
    for (const Case& c : {Case{{"--headless", "--physics-debug"}, true}, Case{{"--headless"}, false}}) {
        std::string error;
        auto cl = app::ParseCommandLine(c.args, error);
        ASSERT_TRUE(cl) << error;
        // Has to come before StartLevel, since the switch sets the mode that a new level takes
        // over at its start.
        app::ApplyGameSwitches(*cl);
        LevelBase* level = StartLevel();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(director()->getRunningScene(), level);
        DebugLayer* layer = level->GetDebugDrawing().GetLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), level);  // in the scene either way
        EXPECT_EQ(layer->isVisible(), c.shown);
        EXPECT_EQ(level->GetDebugDrawing().GetMode(), c.shown ? PhysicsDebugMode::OverLevel : PhysicsDebugMode::Hidden);
        EXPECT_EQ(layer->getZOrder(), LevelDebugDrawing::kOverEverythingZ);  // above the gameplay layer and the HUD
        // The level is left and one frame run before the next pass, which expects its own new
        // level to be the running scene.
        LevelSession::Instance().LeaveLevel();
        step();
    }
}

}  // namespace
