#include "Game/Environments/BackgroundLayer.h"

namespace game {

BackgroundLayer* BackgroundLayer::create() {
    auto* layer = new BackgroundLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void BackgroundLayer::Build() {
    if (m_parallax != nullptr) return;
    m_parallax = engine::CCNode::create();
    addChild(m_parallax, kParallaxZ);
}

}  // namespace game
