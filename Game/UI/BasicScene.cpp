#include "Game/UI/BasicScene.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Game/UI/KeypadLayer.h"
#include "Game/UI/PopupWindow.h"

namespace game {

BasicScene::~BasicScene() {
    // A scene freed without leaving the stage (entered through a transition torn down before its
    // end) would leave its keypad layer with the dispatcher, which holds the layer, handing the
    // back key to this freed scene.
    if (m_keypad) m_keypad->Detach();
}

bool BasicScene::init() {
    if (!engine::CCScene::init()) return false;
    m_keypad = KeypadLayer::create(this);
    if (m_keypad) addChild(m_keypad);
    return true;
}

void BasicScene::onEnter() {
    engine::CCScene::onEnter();
    scheduleUpdateWithPriority(0);
}

void BasicScene::onExit() {
    engine::CCScene::onExit();
    unscheduleUpdate();
}

// All the scene draws must lie under the popup's dimmer: nothing shown may follow it.
bool BasicScene::DrawnLast(engine::CCNode* node) {
    if (!isVisible() || getChildren() == nullptr) return false;
    const std::vector<engine::CCObject*>& children = getChildren()->data();
    const auto at = std::find(children.begin(), children.end(), node);
    if (at == children.end()) return false;
    return std::none_of(at + 1, children.end(),
                        [](engine::CCObject* o) { return static_cast<engine::CCNode*>(o)->isVisible(); });
}

void BasicScene::visit() {
    const std::optional<float> keep =
        m_popup != nullptr && DrawnLast(m_popup) ? m_popup->DimmerKeep() : std::nullopt;
    // A dimmer not yet faded in changes nothing: it is left out without darkening anything.
    engine::Renderer* renderer = engine::Renderer::current();
    if (!keep || (*keep < 1.f && !renderer->darkenWhatFollows(*keep))) {
        engine::CCScene::visit();
        return;
    }
    PopupWindow* popup = m_popup;
    popup->SetDimmerFolded(true);
    engine::CCScene::visit();
    popup->SetDimmerFolded(false);
    renderer->darkenWhatFollows(1.f);
}

bool BasicScene::ShowPopup(PopupWindow* popup) {
    if (!popup || PopupWindow::IsBusy()) return false;
    addChild(popup, kPopupZ);
    popup->SetOwnerScene(this);
    popup->SetSceneCallback([this, popup](PopupResult* result) { OnPopupResult(popup, result); });
    m_popup = popup;
    OnPopupShown(popup);
    return true;
}

bool BasicScene::ClosePopup() {
    if (!m_popup) return true;
    PopupWindow* popup = m_popup;
    m_popup = nullptr;
    popup->Close(0);
    return false;
}

void BasicScene::OnPopupResult(PopupWindow* popup, PopupResult* result) {
    OnPopupClosed(result ? result->value : 0);
    if (m_popup == popup) m_popup = nullptr;
}

}  // namespace game
