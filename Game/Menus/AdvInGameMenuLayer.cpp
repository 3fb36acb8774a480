#include "Game/Menus/AdvInGameMenuLayer.h"

namespace game {

AdvInGameMenuLayer* AdvInGameMenuLayer::create() {
    auto* layer = new AdvInGameMenuLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace game
