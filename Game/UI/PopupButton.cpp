/*
 * Builds a popup button item from two sheet sprites, or a bare item of fixed size that can still
 * be placed and tapped.
 */
#include "Game/UI/PopupButton.h"

#include "Game/Assets/TextureManager.h"

namespace game {

engine::CCMenuItem* CreatePopupButton(const std::string& base, engine::CCObject* target,
                                      engine::SEL_MenuHandler selector) {
    TextureManager& textures = TextureManager::Instance();
    engine::CCSprite* normal = textures.CreateSprite(base + "_off.png", 1);
    engine::CCSprite* pressed = textures.CreateSprite(base + "_on.png", 1);
    // One missing frame is enough for the fallback; the sprite that was found then goes unused.
    if (normal != nullptr && pressed != nullptr) return engine::CCMenuItemSprite::create(normal, pressed, target, selector);
    engine::CCMenuItem* item = engine::CCMenuItem::create(target, selector);
    item->setContentSize(engine::CCSize(44, 44));
    return item;
}

}  // namespace game
