#include "Support/GameWorld.h"

#include <memory>

#include "App/EarlierLaunch.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Traps/RotatingTrap.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/MemorySecureStore.h"

namespace testsupport {

engine::CCEGLView* StartGameWorld(const std::string& dataFolder, uint32_t seed) {
    engine::CCDirector::sharedDirector()->resetForTesting();
    engine::CCEGLView* view = engine::CCDirector::sharedDirector()->getOpenGLView();
    game::SetWritableFolder(dataFolder);
    game::ISecurePersister::SetInstance(std::make_unique<MemorySecureStore>());
    engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
    game::Random::SeedForTesting(seed);
    return view;
}

void ResetGameWorld() {
    // A run held still by its test, and the level, the shop and the scenes it left.
    game::GameController& controller = game::GameController::Instance();
    while (controller.GetPauseCounter() > 0) controller.Resume();
    game::LevelSession::Instance().LeaveLevel();
    game::ShopScene::DestroyInstance();
    engine::CCDirector::sharedDirector()->resetForTesting();
    game::RotatingTrap::ClearSpritePool();
    game::SwipeTracker::Instance().Reset();
    game::TimeScale::Instance().Reset();
    game::PopupWindow::ResetBusyForTesting();
    // The screen is measured once a process: the next test's window may be another size.
    game::ScreenUtils::ResetForTesting();

    // What the next launch would drop itself: settings, progress services, ad providers.
    app::ForgetEarlierLaunch();

    // The program-long caches let go of what the run loaded. The sheets go with their
    // textures: a later run that draws loads them again, and a test that drops the cached frames
    // leaves no group holding a sheet whose frames are gone.
    for (const std::string& path : game::TilesetRegistry::Instance().GetRegistered())
        game::TileMap::AddToCache(path, nullptr);
    game::TilesetRegistry::Instance().Clear();
    game::ParticleBatchRegistry::Instance().Clear();
    game::FTCCharacter::ClearPrototypeCache();
    game::FTCSettings::ClearCache();
    for (int group = 0; group <= 8; ++group) game::TextureManager::Instance().ReleaseGroup(group);
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();

    game::ISecurePersister::SetInstance(nullptr);
    engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void EndGameWorld(engine::CCEGLView* view) {
    ResetGameWorld();
    engine::CCDirector::sharedDirector()->setOpenGLView(view);
}

}  // namespace testsupport
