#include "Game/UI/PopupWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/UI/BasicScene.h"
#include "Game/Texts/TextManager.h"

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

bool PopupWindow::init() {
    if (!engine::CCLayer::init()) return false;
    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    m_countdownPosition = engine::CCPoint(win.width / 2, win.height / 2);
    return true;
}

void PopupWindow::StartCountdown(float seconds, int result) {
    m_countdownResult = result;
    m_countdownLeft = seconds > 0.f ? std::ceil(seconds) : 0.f;
    if (m_countdownLabel != nullptr) {
        m_countdownLabel->removeFromParentAndCleanup(true);
        m_countdownLabel = nullptr;
    }
    // The label carries the ticks, so that the popup's own show and close animations leave them be.
    auto* label = engine::CCLabelBMFont::create(std::to_string(static_cast<int>(m_countdownLeft)).c_str(),
                                                TextManager::Instance().GetFontFile("fonts/basic"));
    m_countdownLabel = label != nullptr ? static_cast<engine::CCNode*>(label) : engine::CCNode::create();
    m_countdownLabel->setPosition(m_countdownPosition);
    addChild(m_countdownLabel);
    if (m_countdownLeft <= 0.f) {
        CountdownTick();
        return;
    }
    m_countdownLabel->runAction(engine::CCRepeat::create(
        engine::CCSequence::createWithTwoActions(engine::CCDelayTime::create(1.f),
                                                 engine::CCCallFunc::create([this] { CountdownTick(); })),
        static_cast<unsigned int>(m_countdownLeft)));
}

void PopupWindow::CountdownTick() {
    if (m_closing) return;
    m_countdownLeft = std::max(0.f, m_countdownLeft - 1.f);
    if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(m_countdownLabel))
        label->setString(std::to_string(static_cast<int>(m_countdownLeft)).c_str());
    if (m_countdownLeft <= 0.f) CloseWithResult(m_countdownResult, 0);
}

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
    // The first result stands: a button pressed while the popup closes changes nothing.
    if (m_closing) return;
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
