#include "Game/UI/PopupWindow.h"

#include "Game/Scenes/BasicScene.h"

namespace game {

PopupWindow* PopupWindow::create() {
    auto* popup = new PopupWindow();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PopupWindow::init() { return engine::CCLayer::init(); }

bool PopupWindow::Open(PopupWindow* popup) {
    if (!popup) return false;
    // While a transition runs the running scene is the transition, which hosts nothing.
    auto* scene = dynamic_cast<BasicScene*>(engine::CCDirector::sharedDirector()->getRunningScene());
    if (!scene || !scene->ShowPopup(popup)) return false;
    popup->Show();
    return true;
}

void PopupWindow::Show() {
    s_busy = true;
    setScale(0.f);
    runAction(engine::CCSequence::createWithTwoActions(engine::CCScaleTo::create(kShowSeconds, 1.f),
                                                       engine::CCCallFunc::create([] { s_busy = false; })));
}

void PopupWindow::CloseWithResult(int value, int immediate) {
    m_hasResult = true;
    m_result = PopupResult{this, value};
    Close(immediate);
}

void PopupWindow::Close(int immediate) {
    if (m_closing) return;
    m_closing = true;
    if (immediate) {
        Finish();
        return;
    }
    s_busy = true;
    stopAllActions();
    runAction(engine::CCSequence::createWithTwoActions(engine::CCScaleTo::create(kCloseSeconds, 0.f),
                                                       engine::CCCallFunc::create([this] {
                                                           s_busy = false;
                                                           Finish();
                                                       })));
}

void PopupWindow::Finish() {
    // Keep the popup alive through the callbacks and its removal.
    retain();
    PopupResult* result = m_hasResult ? &m_result : nullptr;
    if (m_ownerCallback) m_ownerCallback(result);
    if (m_extraCallback) m_extraCallback(result);
    if (m_sceneCallback) m_sceneCallback(result);
    removeFromParentAndCleanup(true);
    release();
}

}  // namespace game
