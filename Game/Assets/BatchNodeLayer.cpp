/*
 * Sorts sprites into one batch node per layer depth, made on demand from the texture of the first
 * sprite to arrive there. Later calls for that depth get the same batch, whatever texture they
 * pass. The map holds a retain of its own on each batch beside the layer's child list, so the
 * pointers in it stay valid until RemoveBatchNodes, which the destructor also runs.
 */
#include "Game/Assets/BatchNodeLayer.h"

namespace game {

BatchNodeLayer* BatchNodeLayer::create() {
    auto* layer = new BatchNodeLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BatchNodeLayer::~BatchNodeLayer() { RemoveBatchNodes(); }

engine::CCSpriteBatchNode* BatchNodeLayer::GetBatchNode(int layerDepth, engine::CCTexture2D* texture) {
    auto it = m_batches.find(layerDepth);
    if (it != m_batches.end()) return it->second;
    if (texture == nullptr) {
        engine::CCLog("BatchNodeLayer: depth %d has no batch yet and no texture to make one", layerDepth);
        return nullptr;
    }
    engine::CCSpriteBatchNode* batch = engine::CCSpriteBatchNode::createWithTexture(texture, 29);
    if (batch == nullptr) return nullptr;
    batch->retain();
    batch->setTag(layerDepth);
    m_batches[layerDepth] = batch;
    addChild(batch, layerDepth);
    return batch;
}

void BatchNodeLayer::AddSprite(engine::CCSprite* sprite, int depthInBatch, int layerDepth) {
    if (sprite == nullptr) return;
    engine::CCSpriteBatchNode* batch = GetBatchNode(layerDepth, sprite->getTexture());
    if (batch == nullptr) return;
    batch->addSprite(sprite, depthInBatch);  // the batches are plain batch nodes, made above
}

void BatchNodeLayer::RemoveBatchNodes() {
    for (auto& [depth, batch] : m_batches) {
        // A batch that was moved to another parent stays there; only the map's retain on it is
        // given up.
        if (batch->getParent() == this) removeChild(batch, true);
        batch->release();
    }
    m_batches.clear();
}

}  // namespace game
