#include "Game/Shop/ShopScene.h"

namespace game {
namespace {
ShopScene* g_shop = nullptr;
}  // namespace

ShopScene* ShopScene::Instance() {
    if (g_shop == nullptr) {
        g_shop = new ShopScene();
        if (!g_shop->init()) {
            delete g_shop;
            g_shop = nullptr;
        }
    }
    return g_shop;
}

void ShopScene::DestroyInstance() {
    if (g_shop != nullptr) g_shop->release();
    g_shop = nullptr;
}

void ShopScene::SetEnvironment(int mode, int levelType, int levelIndex) {
    m_mode = mode;
    m_levelType = levelType;
    m_levelIndex = levelIndex;
}

void ShopScene::ShowPage(int page) {
    m_page = page;
    // No pages to show yet: the pre-run shop lets the run begin at once.
    m_closePending = page == kPagePreRun;
}

// The shop acts only once its fade-in has finished: a scene switch asked for during a transition
// would be lost.
void ShopScene::onEnterTransitionDidFinish() {
    BasicScene::onEnterTransitionDidFinish();
    m_onStage = true;
}

void ShopScene::onExit() {
    m_onStage = false;
    BasicScene::onExit();
}

void ShopScene::update(float) {
    if (!m_closePending || !m_onStage) return;
    m_closePending = false;
    Close();
}

void ShopScene::Close() {
    std::function<void()> callback = std::move(m_onClose);
    m_onClose = nullptr;
    if (callback) callback();
}

}  // namespace game
