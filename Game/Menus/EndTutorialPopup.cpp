#include "Game/Menus/EndTutorialPopup.h"

#include "Game/Assets/TextureManager.h"

namespace game {
namespace {

// One choice: the control mode's picture on the shared button background.
engine::CCMenuItem* Choice(const char* picture, engine::CCObject* target, engine::SEL_MenuHandler selector) {
    TextureManager& textures = TextureManager::Instance();
    engine::CCSprite* normal = textures.CreateSprite("Buttons/btn_contolmodebackground_off.png", 1);
    engine::CCSprite* pressed = textures.CreateSprite("Buttons/btn_contolmodebackground_on.png", 1);
    engine::CCMenuItem* item = nullptr;
    if (normal != nullptr && pressed != nullptr) {
        item = engine::CCMenuItemSprite::create(normal, pressed, target, selector);
        if (engine::CCSprite* mode = textures.CreateSprite(picture, 1)) {
            mode->setPosition(engine::CCPoint(item->getContentSize().width / 2, item->getContentSize().height / 2));
            item->addChild(mode);
        }
    } else {
        item = engine::CCMenuItem::create(target, selector);
        item->setContentSize(engine::CCSize(140, 90));
    }
    return item;
}

}  // namespace

EndTutorialPopup* EndTutorialPopup::create() {
    auto* popup = new EndTutorialPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool EndTutorialPopup::init() {
    if (!PopupWindow::init()) return false;
    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    m_swipes = Choice("Buttons/btn_contolmodeswipes.png", this, menu_selector(EndTutorialPopup::OnSwipes));
    m_buttons = Choice("Buttons/btn_controlmodebuttons.png", this, menu_selector(EndTutorialPopup::OnButtons));
    engine::CCMenu* menu = engine::CCMenu::create(m_swipes, m_buttons, nullptr);
    menu->alignItemsHorizontallyWithPadding(30.f);
    menu->setPosition(engine::CCPoint(win.width / 2, win.height / 2));
    addChild(menu);
    return true;
}

void EndTutorialPopup::OnSwipes(engine::CCObject*) { CloseWithResult(kResultSwipes, 0); }

void EndTutorialPopup::OnButtons(engine::CCObject*) { CloseWithResult(kResultButtons, 0); }

}  // namespace game
