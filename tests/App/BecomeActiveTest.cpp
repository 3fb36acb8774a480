// Coming back to the foreground opens the running level's in-game menu (the end-of-run menu when
// the hero has no health left); while another scene, the level's loading screen or its fade-in
// runs, nothing opens.
#include <gtest/gtest.h>

#include "App/AppController.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/LevelFixture.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/UI/PopupWindow.h"

using namespace game;

namespace {

// The lifecycle handlers of the real controller; the launch and the online services stay out.
class Foreground : public app::AppController {
protected:
    void InstallSecureStore() override {}
    int StartEngine() override { return 0; }
    void OnlineDidBecomeActive() override {}
};

class BecomeActiveTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        TilesetRegistry::Instance().Clear();
        LevelSegmentStreamer::Instance().LoadTilesets({{"release", {1, 2, 3}, {"E001"}}});
        GameController::Instance().SetMode(GameController::kModeSurvival);
        PopupWindow::ResetBusyForTesting();
        m_lastSurvivalZone = CharacterData::Instance().GetLastSurvivalZone();
        CharacterData::Instance().UpdateHealth();
        RunStatistics::Instance().RefreshHealth();  // the hero's full health, as a run starts with
        ASSERT_FALSE(RunStatistics::Instance().IsDead());
    }
    void TearDown() override {
        LevelSession::Instance().LeaveLevel();
        step();
        for (const std::string& path : TilesetRegistry::Instance().GetRegistered()) TileMap::AddToCache(path, nullptr);
        TilesetRegistry::Instance().Clear();
        while (GameController::Instance().GetPauseCounter() > 0) GameController::Instance().Resume();
        RunStatistics::Instance().RefreshHealth();
        PopupWindow::ResetBusyForTesting();
        TimeScale::Instance().Reset();  // the menu held it
        // Figures and bones read from this test's bundle are not the game's.
        FTCPrototypeCache::Clear();
        FTCSettings::ClearCache();
        // Each survival level records its zone as the one the next --survival run starts in.
        CharacterData::Instance().SetLastSurvivalZone(m_lastSurvivalZone);
        LevelTest::TearDown();
    }
    bool MenuOpen(LevelBase* level) {
        return level->GetMenus().GetInGameMenu() != nullptr && level->GetMenus().GetInGameMenu()->getParent() == level;
    }
    Foreground m_app;
    int32_t m_lastSurvivalZone = 0;
};

}  // namespace

TEST_F(BecomeActiveTest, OnlyARunningLevelOpensItsMenu) {
    director()->runWithScene(engine::CCScene::create());
    step();
    m_app.applicationDidBecomeActive();  // no level at all
    EXPECT_EQ(LevelSession::Instance().GetCurrentLevel(), nullptr);

    ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, LevelSession::kFlagContinued));
    LevelBase* level = LevelSession::Instance().GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    // Loaded, with its menu made, but its loading screen or fade-in still runs.
    for (int i = 0; i < 40 && level->GetMenus().GetInGameMenu() == nullptr; ++i) step();
    ASSERT_NE(level->GetMenus().GetInGameMenu(), nullptr);
    ASSERT_NE(director()->getRunningScene(), level);
    m_app.applicationDidBecomeActive();
    EXPECT_FALSE(MenuOpen(level));

    for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
    ASSERT_EQ(director()->getRunningScene(), level);
    m_app.applicationDidBecomeActive();
    ASSERT_TRUE(MenuOpen(level));
    EXPECT_FALSE(level->GetMenus().GetInGameMenu()->IsLevelFinished());
    m_app.applicationDidBecomeActive();  // already open: shown once
    EXPECT_EQ(level->GetMenus().GetInGameMenu()->GetShownCount(), 1);
}

TEST_F(BecomeActiveTest, AHeroWithoutHealthGetsTheEndOfRunMenu) {
    ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, LevelSession::kFlagContinued));
    LevelBase* level = LevelSession::Instance().GetCurrentLevel();
    for (int i = 0; i < 100 && director()->getRunningScene() != level; ++i) step();
    ASSERT_EQ(director()->getRunningScene(), level);
    RunStatistics::Instance().SetDead();
    m_app.applicationDidBecomeActive();
    ASSERT_TRUE(MenuOpen(level));
    EXPECT_TRUE(level->GetMenus().GetInGameMenu()->IsLevelFinished());
}
