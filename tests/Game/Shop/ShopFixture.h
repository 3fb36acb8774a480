#pragma once
// The shop on the generated resource pack: the progress services in a fresh data folder (500
// crystals, hero level 1), the interface and character sheets and the English texts loaded, the
// preview's ground segment registered, and the one shop scene loaded and running on the null
// renderer. Tests open pages with Open() and tap through the director's touch dispatcher.
#include <gtest/gtest.h>

#include <string>

#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Shop/ShopScene.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Progress/ServicesFixture.h"
#include "Game/UI/TouchDriver.h"
#include "Support/ScreenSetUp.h"

namespace shoptest {

constexpr float kArtScale = 0.140625f;  // the generated pack's art scale

class ShopTest : public progresstest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        game::Random::Seed(7);
        testsupport::StartDirector(&m_renderer, 960, 640);
        director()->setContentScaleFactor(contentScale);
        testsupport::ResetScreenUtils(kArtScale);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::TilesetRegistry::Instance().Clear();
        game::LevelSegmentStreamer::Instance().LoadTilesets({{"special", {}, {"menu"}}});
        game::PopupWindow::ResetBusyForTesting();
        game::GameSettings& settings = game::GameSettings::Instance();
        settings.SetShopTutorial(tutorial);
        settings.SetSelectedCategory(game::ShopCategoryInventory);
        shop = game::ShopScene::Instance();
        ASSERT_NE(shop, nullptr);
        shop->LoadStep(0);
        shop->SetEnvironment(game::ShopScene::kModeMainMenu, game::LevelLast, -1);
    }
    void TearDown() override {
        game::ShopScene::DestroyInstance();
        director()->setContentScaleFactor(1.f);
        testsupport::StopDirector();
        game::FTCPrototypeCache::Clear();
        game::FTCSettings::ClearCache();
        for (const std::string& path : game::TilesetRegistry::Instance().GetRegistered())
            game::TileMap::AddToCache(path, nullptr);
        game::TilesetRegistry::Instance().Clear();
        game::TextureManager::Instance().ReleaseGroup(0);
        game::TextureManager::Instance().ReleaseGroup(2);
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        game::PopupWindow::ResetBusyForTesting();
        ServicesTest::TearDown();
    }

    // Runs the shop and puts the page on stage in the mode, as the main menu or a level does.
    void Open(int page, int mode = game::ShopScene::kModeMainMenu) {
        shop->SetEnvironment(mode, game::LevelLast, -1);
        if (director()->getRunningScene() == nullptr) director()->runWithScene(shop);
        shop->ShowPage(page);
        Step();
    }
    static engine::CCDirector* director() { return engine::CCDirector::sharedDirector(); }
    void Step(float dt = 1.f / 60) { director()->drawSceneWithDelta(dt); }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Step();
    }
    // A tap at the node's centre (its box in world space).
    void Tap(engine::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const engine::CCSize size = node->getContentSize();
        const engine::CCPoint centre = node->convertToWorldSpace(engine::CCPoint(size.width * 0.5f, size.height * 0.5f));
        TapAt(centre);
    }
    void TapAt(const engine::CCPoint& point) {
        touches.Begin(1, point);
        touches.End(1, point);
        Step();
    }
    // Lets an opening or closing popup finish its animation.
    void SettlePopup() {
        StepSeconds(game::PopupWindow::kShowSeconds + 0.1f);
        ASSERT_FALSE(game::PopupWindow::IsBusy());
    }

    bool tutorial = false;  // "ShopTutorial" for the test
    // Pixels of the pack per point: 1 draws the pack's pictures at their pixel sizes; the game's
    // own 1024 / 480 gives every picture its size in points, as on screen.
    float contentScale = 1.f;
    engine::NullRenderer m_renderer;
    game::ShopScene* shop = nullptr;
    uitest::TouchDriver touches;
};

}  // namespace shoptest
