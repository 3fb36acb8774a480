#include "Game/Menus/SurvivalInGameMenuLayer.h"

namespace game {

SurvivalInGameMenuLayer* SurvivalInGameMenuLayer::create() {
    auto* layer = new SurvivalInGameMenuLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace game
