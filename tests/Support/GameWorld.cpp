#include "Support/GameWorld.h"

#include <memory>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/SaveWriter.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"
#include "Support/MemorySecureStore.h"

namespace testsupport {

engine::CCEGLView* StartGameWorld(const std::string& dataFolder, uint32_t seed) {
    engine::CCDirector::sharedDirector()->resetForTesting();
    engine::CCEGLView* view = engine::CCDirector::sharedDirector()->getOpenGLView();
    game::SetWritableFolder(dataFolder);
    game::ISecurePersister::SetInstance(std::make_unique<MemorySecureStore>());
    engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
    game::Random::SeedForTesting(seed);
    // A launch shows the language of the platform service it installs; a test installs its
    // service once for all the worlds it runs, and each world's reset forgets the language.
    if (game::IPlatformService* platform = game::IPlatformService::Instance())
        game::TextManager::Instance().SetLanguage(platform->GetLanguage());
    return view;
}

void ResetGameWorld() {
    // A run held still by its test, and the level, the shop and the scenes it left. These go in
    // this order, before the rest: the level's leaving reaches the kinds, the scenes hold figures.
    game::GameController& controller = game::GameController::Instance();
    while (controller.GetPauseCounter() > 0) controller.Resume();
    game::LevelSession::Instance().LeaveLevel();
    game::ShopScene::DestroyInstance();
    engine::CCDirector::sharedDirector()->resetForTesting();

    // The program-long caches let go of what the run loaded. The sheets go with their
    // textures: a later run that draws loads them again, and a test that drops the cached frames
    // leaves no group holding a sheet whose frames are gone.
    for (const std::string& path : game::TilesetRegistry::Instance().GetRegistered())
        game::TileMap::AddToCache(path, nullptr);
    game::TilesetRegistry::Instance().Clear();
    game::ParticleBatchRegistry::Instance().Clear();
    game::FTCPrototypeCache::Clear();
    game::FTCSettings::ClearCache();
    for (int group = 0; group <= 8; ++group) game::TextureManager::Instance().ReleaseGroup(group);
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();

    // Every other piece of program-long state, each reset where it is kept: what the next launch
    // drops (settings, progress services, ad providers) and what only a new process starts
    // without (the language, the told-once sets, the pools, the data folder, the clients). The
    // kinds registered at static initialisation (the factories' and registries' tables) stay.
    // The saves still queued reach the disk first, as at a launch.
    game::SaveWriter::Stop();
    engine::ProgramState::ResetAll();

    game::ISecurePersister::SetInstance(nullptr);
    engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void EndGameWorld(engine::CCEGLView* view) {
    ResetGameWorld();
    engine::CCDirector::sharedDirector()->setOpenGLView(view);
}

}  // namespace testsupport
