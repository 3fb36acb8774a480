/*
 * Creates an autoreleased engine menu that turns new touches away while touchFlag is off, before
 * the engine's own handling sees them.
 */
#include "Game/UI/FenwaxMenu.h"

namespace game {

FenwaxMenu* FenwaxMenu::create() {
    auto* menu = new FenwaxMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool FenwaxMenu::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) {
    if (!touchFlag) return false;
    return engine::CCMenu::ccTouchBegan(touch, event);
}

}  // namespace game
