/*
 * Forwards each start-up step to the game singleton or function that does the work.
 * StartSurvivalRun and OpenShop do more: they go straight to a level or the shop, so they first
 * load the shared sheets and level data that the menu's loading would have supplied. The order
 * between operations is left to the caller. The one piece of state is the survival zone, which has
 * to be set before StartSurvivalRun reads it.
 */
#include "App/StartupServices.h"

#include <memory>

#include "App/DesktopServiceClients.h"
#include "App/PromotionProvider.h"
#include "Game/Assets/MusicManager.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/Inventory.h"
#include "Game/Settings/ServerConfiguration.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Scenes/ShopPages.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Services/AdsProvider.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Progress/LeaderboardService.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"

namespace app {

void StartupServices::InitVideoRecorder() { game::VideoRecorder::Init(); }
void StartupServices::InitServerConfiguration() { game::ServerConfiguration::Instance().Init(); }
void StartupServices::InitAnalytics() { game::Analytics::Instance().Init(); }
void StartupServices::InitEquipmentCatalogue() { game::EquipmentCatalogue::Instance().Init(); }
void StartupServices::InitShopCatalogue() { game::ShopCatalogue::Instance().Init(); }
void StartupServices::LoadSettings() { game::GameSettings::Instance().Load(); }
void StartupServices::InitMusic() { game::MusicManager::Instance().Init(); }
void StartupServices::InitSound() { game::SoundManager::Instance().Init(); }
void StartupServices::InitGameProgress() { game::GameProgress::Instance().Init(); }
void StartupServices::InitInventory() { game::Inventory::Instance().Init(); }
void StartupServices::InitCharacterData() { game::CharacterData::Instance().Init(); }
// The result is dropped: the call is made only so that the instance exists from this step on.
void StartupServices::CreateAchievements() { game::GameAchievements::Instance(); }
void StartupServices::InitCloudController() { game::CloudController::Instance().Init(); }
void StartupServices::InitLeaderboard() { game::LeaderboardService::Instance().Init(); }

int StartupServices::GetDeviceClass() {
    game::IPlatformService* platform = game::IPlatformService::Instance();
    return platform ? platform->GetDeviceClass() : 3;
}

int StartupServices::GetCrystalBalance() { return game::Inventory::Instance().GetCount(0); }
void StartupServices::StartAnalyticsSession(int crystals) { game::Analytics::Instance().OnSessionStart(crystals); }

void StartupServices::AddAdProviders() {
    // Each provider is handed over as a unique_ptr, so the scheduler owns it and nothing here
    // keeps a pointer.
    game::AdScheduler::Instance().AddProvider(std::make_unique<PromotionProvider>());
    game::AdScheduler::Instance().AddProvider(std::make_unique<game::AdsProvider>());
}

void StartupServices::ShowMenu(int loaderFlags) { game::MenuScene::Show(loaderFlags); }

void StartupServices::StartSurvivalRun() {
    // value_or evaluates its argument either way, so CharacterData is asked even when a zone was
    // chosen. With a saved zone of 5, a chosen zone 2 gives 2 and no choice gives 5.
    const int32_t zone = m_survivalZone.value_or(game::CharacterData::Instance().GetLastSurvivalZone());
    // Set before StartSurvival, so the session knows where the zone came from when the run begins.
    // It is called with false too, which overwrites the value of an earlier run.
    game::LevelSession::Instance().SetZoneChosenAtLaunch(m_survivalZone.has_value());
    // The zone's sheet, the biggest picture, decodes meanwhile.
    game::ZoneGround::PrefetchSheet(zone);
    // What the menu's loading steps give every level: the interface and character sheets.
    game::TextureManager& textures = game::TextureManager::Instance();
    // RGBA4444 takes 16 bits a pixel, half of what RGBA8888 would need for these sheets.
    textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
    textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
    // The level data has to be in place before the session starts a level.
    game::LoadLevelData();
    game::LevelSession::Instance().StartSurvival(zone, 0);
}

void StartupServices::OpenShop(int loaderFlags) {
    game::TextureManager& textures = game::TextureManager::Instance();
    textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
    textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
    game::LoadLevelData();
    // The pages are installed before the shop scene is fetched and asked to show one of them.
    game::InstallShopPages();
    game::ShopScene* shop = game::ShopScene::Instance();
    // With no shop scene the launch falls back to the menu, using the same loader flags that
    // closing the shop would have passed.
    if (shop == nullptr) {
        ShowMenu(loaderFlags);
        return;
    }
    shop->LoadStep(0);
    shop->SetEnvironment(game::ShopScene::kModeMainMenu, game::LevelLast, -1);
    // The callback captures this object, which must therefore outlive the shop scene's use of it.
    // The flags are copied, and ShowMenu is virtual, so a subclass's version is the one that runs.
    shop->SetCloseCallback([this, loaderFlags] { ShowMenu(loaderFlags); });
    engine::CCDirector::sharedDirector()->runWithScene(shop);
    // The page is shown only after the director has been given the scene.
    shop->ShowPage(game::ShopScene::kPageShop);
}

void StartupServices::InstallParticleParent() {
    // A function is registered rather than a node, so the level is looked up on each call: batches
    // follow the current level as it changes, and no pointer to an old level's layer is kept here.
    // Between levels the answer is null.
    game::ParticleBatchRegistry::Instance().SetDefaultParentProvider([]() -> engine::CCNode* {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        return level != nullptr ? static_cast<engine::CCNode*>(level->GetLayers().GetGameLayer()) : nullptr;
    });
}
void StartupServices::StartReplyPump() { MainThreadPump::Start(); }

}  // namespace app
