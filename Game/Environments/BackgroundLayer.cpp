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

BackgroundLayer* BackgroundLayer::create(const engine::ccColor3B& sky) {
    BackgroundLayer* layer = create();
    if (layer == nullptr) return nullptr;
    layer->m_sky = engine::CCLayerColor::create(engine::ccc4(sky.r, sky.g, sky.b, 255));
    if (layer->m_sky != nullptr) layer->addChild(layer->m_sky, -1);
    return layer;
}

void BackgroundLayer::Build() {
    if (m_parallax != nullptr) return;
    m_parallax = engine::CCNode::create();
    addChild(m_parallax, kParallaxZ);
}

}  // namespace game
