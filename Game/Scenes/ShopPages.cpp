#include "Game/Scenes/ShopPages.h"

#include "Engine/engine.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Menus/AboutMenu.h"
#include "Game/Menus/AchievementsMenu.h"
#include "Game/Menus/CharacterMenu.h"
#include "Game/Menus/MenuPageHost.h"
#include "Game/Menus/OptionsMenu.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Shop/ShopScene.h"

namespace game {
namespace {

void StartSurvivalFromShop(int32_t flags) {
    // The shop lies over the menu scene: it goes off the stack first, so that the run replaces the
    // menu and no scene is left below it.
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    ShopScene* shop = ShopScene::Current();
    if (shop != nullptr && director->getRunningScene() == shop && director->getScenesStackCount() > 1)
        director->popScene();
    // The run, not a page, leaves the shop: the leave callback of whoever pushed it (the main menu,
    // which goes with its scene) must not be called by the shop's next visit.
    if (shop != nullptr) shop->SetCloseCallback(nullptr);
    LevelSession::Instance().StartSurvival(CharacterData::Instance().GetLastSurvivalZone(), flags);
}

}  // namespace

void InstallShopPages() {
    ShopScene::RegisterPage(ShopScene::kPageAbout, [](int) -> BaseMenuPage* { return AboutMenu::create(); });
    ShopScene::RegisterPage(ShopScene::kPageOptions, [](int) -> BaseMenuPage* { return OptionsMenu::create(); });
    ShopScene::RegisterPage(ShopScene::kPageCharacter, [](int) -> BaseMenuPage* { return CharacterMenu::create(); });
    ShopScene::RegisterPage(ShopScene::kPageAchievements,
                            [](int) -> BaseMenuPage* { return AchievementsMenu::create(); });
    MenuPageHost::showPage = [](int pageId) {
        if (ShopScene* shop = ShopScene::Current()) shop->ShowPage(pageId);
    };
    MenuPageHost::resetHeroOutfit = [] {
        if (ShopScene* shop = ShopScene::Current()) shop->ResetHeroOutfit();
    };
    MenuPageHost::startSurvival = StartSurvivalFromShop;
}

}  // namespace game
