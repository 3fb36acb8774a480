#include "Game/Scenes/AdventureScene.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Scenes/MapLayer.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Shop/ShopScene.h"
#include "Game/UI/Loader.h"

namespace game {

namespace {

// An adventure level's quit opens the map through the session.
const bool s_openerInstalled = (LevelSession::SetMapOpener([] { AdventureScene::Show(); }), true);

constexpr const char* kSheet = "adventure";
}  // namespace

AdventureScene* AdventureScene::create() {
    auto* scene = new AdventureScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void AdventureScene::Show() {
    engine::CCDirector::sharedDirector()->markStatsMoment("world map asked");
    TextureManager::Instance().ReleaseGroup(kZoneTextureGroup);
    // The shop's preview holds the released sheet's pictures: it is built again on its next visit.
    if (ShopScene* shop = ShopScene::Current()) shop->ReleaseBackground();
    engine::CCDirector::sharedDirector()->purgeCachedData();
    TileMap::ReleaseCached();
    // The map's sheet decodes on a worker while the loader comes on: decoded in the load step, it
    // held that frame for about 40 ms of the main thread.
    TextureManager::Instance().PrefetchSheet(kSheet);
    if (AdventureScene* scene = create()) Loader::create(0, scene);
}

void AdventureScene::Leave() {
    TextureManager::Instance().ReleaseGroup(kTextureGroup);
    engine::CCDirector::sharedDirector()->purgeCachedData();
    MenuScene::Show(0);
}

void AdventureScene::LoadStep(int) {
    TextureManager::Instance().AddToGroupWithFormat(kTextureGroup, kSheet, engine::kCCTexture2DPixelFormat_RGBA8888);
    FacebookFriends::Refresh(false);
    if (m_map == nullptr) {
        m_map = MapLayer::create();
        if (m_map != nullptr) addChild(m_map);
    }
}

void AdventureScene::OnLoaded() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->markStatsMoment("world map loaded");
    if (director->getRunningScene() != nullptr)
        director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
    else
        director->runWithScene(this);
}

void AdventureScene::OnPopupShown(PopupWindow*) {
    if (m_map != nullptr) m_map->Hide();
}

void AdventureScene::OnPopupClosed(int) {
    if (m_map != nullptr) m_map->Show(0, true);
}

void AdventureScene::OnBackKey() {
    if (ClosePopup()) Leave();
}

}  // namespace game
