#include "Game/Menus/UserInterfaceLayer.h"

namespace game {

UserInterfaceLayer* UserInterfaceLayer::create() {
    auto* layer = new UserInterfaceLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace game
