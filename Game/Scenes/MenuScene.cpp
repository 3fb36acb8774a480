#include "Game/Scenes/MenuScene.h"

#include "Game/Enemies/EnemySpawner.h"
#include "Game/Level/LevelSession.h"
#include "Game/Obstacles/DecorationSpawner.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/UI/Loader.h"

namespace game {

namespace {
// Quitting a level opens the menu through the session.
const bool s_openerInstalled = (LevelSession::SetMenuOpener([](int32_t flags) { MenuScene::Show(flags); }), true);
}  // namespace

MenuScene* MenuScene::create() {
    auto* scene = new MenuScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void MenuScene::Show(int loaderFlags) {
    if (MenuScene* scene = create()) Loader::create(loaderFlags, scene);
}

void MenuScene::LoadStep(int step) {
    // The traps', crystals' and enemies' figures go into the caches before any level needs them.
    if (step == 0) {
        TrapLoader::Preload();
        PickableLoader::Preload();
        EnemySpawner::PreloadAll();
    }
    // The worker animation is cached before any level needs it.
    if (step == kPreloadStep) DecorationSpawner::Preload();
    m_stepsDone = step + 1;
}

void MenuScene::OnLoaded() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    if (director->getRunningScene())
        director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
    else
        director->runWithScene(this);
}

}  // namespace game
