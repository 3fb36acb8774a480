#include "Game/Menus/CharacterLayer.h"

#include "Game/UI/PopupButton.h"
#include "Game/UI/PopupWindow.h"

namespace game {

CharacterLayer* CharacterLayer::create() {
    auto* layer = new CharacterLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CharacterLayer::init() {
    if (!engine::CCLayer::init()) return false;
    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    engine::CCMenuItem* back = CreatePopupButton("Buttons/btn_back", this, menu_selector(CharacterLayer::OnBack));
    engine::CCMenu* menu = engine::CCMenu::createWithItem(back);
    menu->setPosition(engine::CCPoint(30.f, win.height - 30.f));  // top left corner
    addChild(menu);
    return true;
}

void CharacterLayer::OnBack(engine::CCObject*) {
    // Clicks are ignored while a popup or a menu slides.
    if (PopupWindow::IsBusy() || !m_back) return;
    m_back();
}

}  // namespace game
