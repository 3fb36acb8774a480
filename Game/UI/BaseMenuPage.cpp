/*
 * Gives a page its button menu and keeps the active flag and the menu's touch flag in step.
 */
#include "Game/UI/BaseMenuPage.h"

#include "Game/UI/FenwaxMenu.h"

namespace game {

bool BaseMenuPage::init() {
    if (!engine::CCNode::init()) return false;
    m_menu = FenwaxMenu::create();
    if (m_menu == nullptr) return false;
    addChild(m_menu, kMenuZ);
    return true;
}

void BaseMenuPage::Show(int sceneMode, bool /*reshow*/) {
    m_sceneMode = sceneMode;
    m_active = true;
    if (m_menu != nullptr) m_menu->touchFlag = true;
}

void BaseMenuPage::Hide() {
    m_active = false;
    if (m_menu != nullptr) m_menu->touchFlag = false;
}

void BaseMenuPage::CallBackHandler() {
    EventArgs args;
    // The handler takes a void*, so the sender must be converted to exactly the type receivers
    // cast back to.
    m_backHandler.Fire(static_cast<BaseMenuPage*>(this), &args);
}

}  // namespace game
